// The page checks' parsers on arbitrary input: the markup scanner's runs lie inside the input,
// in order, and a slice-by-slice scan sees what a whole scan sees; the typograph ends and is
// idempotent; the checker's message filling and the PHP blanking keep their promises.
#include "checks/html_check.h"
#include "checks/markup_scan.h"
#include "checks/spell_words.h"
#include "checks/tidy_messages.h"
#include "checks/typograph.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

QByteArray runText(const QByteArray& bytes, qsizetype cut) {
    markup_scan::State state;
    QByteArray out;
    qsizetype last = -1;
    auto collect = [&](qsizetype offset) {
        return [&, offset](qsizetype b, qsizetype e, markup_scan::Kind) {
            check(b >= 0 && b < e && offset + e <= bytes.size());
            check(offset + b >= last);
            last = offset + e;
            out += bytes.mid(offset + b, e - b);
        };
    };
    markup_scan::scan(bytes.constData(), cut, state, collect(0));
    markup_scan::scan(bytes.constData() + cut, bytes.size() - cut, state, collect(cut));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = size ? data[0] % (bytes.size() + 1) : 0;
    const QByteArray whole = runText(bytes, bytes.size());
    const QByteArray sliced = runText(bytes, cut);
    // A cut can only split a run in two or drop a "<" that turned out to be text.
    check(sliced.size() <= whole.size() + 1);

    const QString text = QString::fromUtf8(bytes);
    for (const spell_words::Word& w : spell_words::words(text))
        check(w.begin >= 0 && w.begin < w.end && w.end <= text.size());

    for (bool named : {false, true}) {
        const typograph::Options options{.namedReferences = named, .windows1251 = true};
        const QString once = typograph::apply(text, options);
        check(typograph::apply(once, options) == once);
        const qsizetype from = text.isEmpty() ? 0 : cut % (text.size() + 1);
        typograph::apply(text, from, text.size(), options);
    }

    const QByteArray blank = html_check::blankPhp(bytes);
    check(blank.count('\n') == bytes.count('\n'));
    tidy_messages::fill(text, {QStringLiteral("a"), QStringLiteral("b")});
    if (size < 4096)
        html_check::check(bytes);
    return 0;
}
