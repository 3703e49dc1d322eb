// Collection file reader on arbitrary bytes: no crash; a failed read keeps nothing; a forest that
// was read is written and read back as the same forest, and the written bytes are a fixed point.
#include "scripts/script_list_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScriptListReadResult first = readScriptList(bytes);
    if (!first.ok()) {
        check(first.entries.isEmpty());
        check(first.error.startsWith(QStringLiteral("Invalid level (")));
        return 0;
    }
    check(first.entries.isEmpty() == bytes.isEmpty());
    const QByteArray written = writeScriptList(first.entries);
    const ScriptListReadResult second = readScriptList(written);
    check(second.ok());
    check(second.entries == first.entries);
    check(writeScriptList(second.entries) == written);
    return 0;
}
