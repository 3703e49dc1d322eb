// libFuzzer target for the Strings library: the input becomes a word-list file, a replacement,
// a mask flag and a text, and every export runs on them.
#include "strings/Strings.h"
#include "strings/cp1251_table.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kRecordSize = 387;

// One file for the whole run, rewritten for every input. It is in memory when /dev/shm exists,
// since rewriting a file on disk for every input slows the run many times over, and it is
// unlinked at once and named through /proc, so that no run leaves it behind.
int wordListFile() {
    static const int fd = [] {
        for (const char* folder : {"/dev/shm", "/tmp"}) {
            std::string name = std::string(folder) + "/fuzz_strings_XXXXXX";
            const int file = mkstemp(name.data());
            if (file >= 0) {
                unlink(name.c_str());
                return file;
            }
        }
        std::abort();
    }();
    return fd;
}

void writeWordList(FuzzedDataProvider& data) {
    std::string contents;
    const int words = data.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < words; ++i) {
        // Mostly short words, so that they are found in short texts.
        const std::string word = data.ConsumeRandomLengthString(data.ConsumeBool() ? 4 : 255);
        std::string record(kRecordSize, 'z');
        record[0] = static_cast<char>(word.size());
        record.replace(1, word.size(), word);
        contents += record;
    }
    if (data.ConsumeBool())
        contents += data.ConsumeRandomLengthString(kRecordSize - 1); // a partial record
    const int fd = wordListFile();
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, contents.data(), contents.size(), 0) != static_cast<ssize_t>(contents.size()))
        std::abort();
}

TwShortString shortString(const std::string& bytes) {
    TwShortString s{};
    s.length = static_cast<unsigned char>(bytes.size() > 255 ? 255 : bytes.size());
    std::memcpy(s.text, bytes.data(), s.length);
    return s;
}

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    writeWordList(data);
    const TwShortString replacement = shortString(data.ConsumeRandomLengthString(255));
    const bool mask = data.ConsumeBool();

    // Either code page text, where words match easily, or raw UTF-16 units with surrogates.
    std::vector<char16_t> units;
    if (data.ConsumeBool()) {
        for (std::uint8_t b : data.ConsumeRemainingBytes<std::uint8_t>())
            units.push_back(cp1251::kToUnicode[b]);
    } else {
        while (data.remaining_bytes() >= 2)
            units.push_back(data.ConsumeIntegral<std::uint16_t>());
    }
    const auto length = static_cast<std::uint32_t>(units.size());
    TwWide text = twWideAlloc(units.data(), length);
    check(text && twWideLength(text) == length);

    TwWide spaced = RemSpace(text);
    check(spaced && twWideLength(spaced) <= length);
    for (std::uint32_t i = 1; i < twWideLength(spaced); ++i)
        check(spaced[i] != u' ' || spaced[i - 1] != u' ');
    twWideFree(spaced);

    twWideFree(GetHostList(text));

    const TwShortString path = shortString("/proc/self/fd/" + std::to_string(wordListFile()));
    TwWide result = cenz(text, &replacement, &path, mask);
    check(result != nullptr);
    if (mask)
        check(twWideLength(result) == length);
    twWideFree(result);

    check(length == 0 || std::memcmp(text, units.data(), length * sizeof(char16_t)) == 0);
    twWideFree(text);
    return 0;
}
