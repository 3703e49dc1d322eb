// Notebook file reader on arbitrary bytes: no crash, whatever it read is written as RTF that
// reads back, and the written RTF is a fixed point (reading and writing it again changes nothing).
#include "fuzz/fuzz_application.h"
#include "scripts/rtf/notebook_file.h"
#include "scripts/rtf/rtf_reader.h"
#include "scripts/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    loadNotebook(bytes, doc);
    const QByteArray written = writeRtf(doc);
    QTextDocument back;
    check(readRtf(written, back));
    check(back.toPlainText() == doc.toPlainText());
    check(writeRtf(back) == written);
    return 0;
}
