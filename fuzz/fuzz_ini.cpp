// Setting.ini reader and writer on arbitrary file contents: no crash, and a written key reads
// back as written whatever else the file holds.
#include "core/cp1251.h"
#include "core/ini_file.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QString& settingPath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    return path;
}

void check(bool ok) {
    if (!ok)
        std::abort();
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    check(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

// The pieces of the text between line breaks, brackets and '=': likely section and key names.
QStringList pieces(const QString& text, int most) {
    QStringList out;
    QString current;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'[' || c == u']' || c == u'=') {
            if (!current.isEmpty())
                out.append(current);
            current.clear();
            if (out.size() == most)
                return out;
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        out.append(current);
    while (out.size() < most)
        out.append(QStringLiteral("MAIN"));
    return out.mid(0, most);
}

// Names the file can hold: no line breaks; a key without '=', and without '[' so that a key
// such as "[x" with a value ending in ']' cannot make its line look like a section.
QString sectionName(QString s) {
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

QString keyName(QString s) {
    s = sectionName(s);
    s.remove(u'=');
    s.remove(u'[');
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString& path = settingPath();
    {
        QFile f(path);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(bytes) == bytes.size());
    }

    const QString text = cp1251::decode(bytes);
    const QStringList names = pieces(text, 4);
    IniFile ini(path, [](const QString&, const QString&) { std::abort(); });
    for (int i = 0; i + 1 < names.size(); ++i) {
        (void)ini.readInteger(names[i], names[i + 1], 0);
        (void)ini.readString(names[i], names[i + 1]);
    }

    // The value may hold anything, line breaks and brackets included.
    const QString section = sectionName(names[0]);
    const QString key = keyName(names[1]);
    const QString value = text.mid(text.size() / 2, 64);
    QString oneLine = value;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(u'\r', u' ');
    oneLine.replace(u'\n', u' ');
    const QString expected = trimBlanks(oneLine);

    check(ini.writeString(section, key, value));
    check(ini.readString(section, key, QStringLiteral("<none>")) == expected);
    check(IniFile(path).readString(section, key, QStringLiteral("<none>")) == expected);
    // Writing the same value again changes nothing.
    const QByteArray written = fileBytes(path);
    check(ini.writeString(section, key, value));
    check(fileBytes(path) == written);

    int number = 0;
    for (size_t i = 0; i < size && i < 4; ++i)
        number = static_cast<int>((static_cast<unsigned>(number) << 8) | data[i]);
    const QString other = keyName(names[2]);
    check(ini.writeInteger(section, other, number));
    check(ini.readInteger(section, other, number == 0 ? 1 : 0) == number);
    // The string key survives unless both names are the same key.
    if (trimBlanks(other).compare(trimBlanks(key), Qt::CaseInsensitive) != 0)
        check(ini.readString(section, key, QStringLiteral("<none>")) == expected);
    return 0;
}
