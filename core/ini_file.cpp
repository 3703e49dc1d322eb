#include "core/ini_file.h"

#include "core/atomic_file.h"
#include "core/file_read.h"

#include "core/cp1251.h"
#include "core/error_text.h"
#include "core/stored_text.h"
#include <QFileInfo>

#include <QFile>
#include <QList>

#include <optional>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs: QString::trimmed() would also eat U+00A0 (byte 0xA0), which is text.
QStringView trimBlanks(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unwrittenKey(QStringView section, QStringView key) {
    return trimBlanks(section).toString().toCaseFolded() + u'\n' +
           trimBlanks(key).toString().toCaseFolded();
}

struct Line {
    qsizetype start;
    qsizetype length;
    qsizetype breakLength; // 0 only for a last line without a line break
};

// The file decoded one character per byte, so that character offsets are byte offsets and
// untouched lines can be copied from the original bytes.
struct Content {
    QByteArray bytes;
    QString text;
    QList<Line> lines;

    QStringView line(qsizetype i) const {
        return QStringView(text).sliced(lines[i].start, lines[i].length);
    }
};

QList<Line> splitLines(QStringView text) {
    QList<Line> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype breakLength = (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ? 2 : 1;
        lines.append({start, i - start, breakLength});
        i += breakLength - 1;
        start = i + 1;
    }
    if (start < size)
        lines.append({start, size - start, 0});
    return lines;
}

// A missing file is an empty one; a file that exists but cannot be read is an error, so that a
// write never replaces a file it could not read.
bool load(const QString& path, Content* content, QString* error,
          const std::optional<QByteArray>* pending) {
    if (pending && pending->has_value()) {
        content->bytes = **pending;
        content->text = cp1251::decode(content->bytes);
        content->lines = splitLines(content->text);
        return true;
    }
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    FileRead file = readWholeFile(path);
    if (!file.ok) {
        *error = file.error;
        return false;
    }
    content->bytes = std::move(file.bytes);
    content->text = cp1251::decode(content->bytes);
    content->lines = splitLines(content->text);
    return true;
}

std::optional<QStringView> sectionName(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']')
        return std::nullopt;
    return trimBlanks(t.sliced(1, t.size() - 2));
}

struct Entry {
    QStringView key;
    QStringView value;
};

std::optional<Entry> entry(QStringView line) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return Entry{trimBlanks(line.first(eq)), trimBlanks(line.sliced(eq + 1))};
}

// Line indexes of the first section named `section`, of its last entry (the header when it has
// none) and of the first entry named `key` in it; -1 when absent.
struct Location {
    qsizetype section = -1;
    qsizetype lastEntry = -1;
    qsizetype entry = -1;
};

Location locate(const Content& content, QStringView section, QStringView key) {
    Location loc;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const QStringView line = content.line(i);
        if (const auto name = sectionName(line)) {
            if (loc.section >= 0)
                break; // the first occurrence of a duplicated section wins
            if (sameName(*name, section))
                loc.section = loc.lastEntry = i;
            continue;
        }
        if (loc.section < 0)
            continue;
        if (const auto e = entry(line)) {
            loc.lastEntry = i;
            if (loc.entry < 0 && sameName(e->key, key))
                loc.entry = i;
        }
    }
    return loc;
}

std::optional<QString> readValue(const QString& path, QStringView section, QStringView key,
                                 const std::optional<QByteArray>* pending) {
    Content content;
    QString error;
    if (!load(path, &content, &error, pending))
        return std::nullopt;
    const Location loc = locate(content, trimBlanks(section), trimBlanks(key));
    if (loc.entry < 0)
        return std::nullopt;
    return entry(content.line(loc.entry))->value.toString();
}

std::optional<int> parseInteger(QStringView value) {
    QStringView s = trimBlanks(value);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.sliced(1);
    }
    int base = 10;
    if (s.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        s = s.sliced(2);
    } else if (s.startsWith(u'$')) {
        base = 16;
        s = s.sliced(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    // Hexadecimal takes all 32 bits, so that colours such as $FF000000 come out negative.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 n = 0;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        n = n * base + digit;
        if (n > limit)
            return std::nullopt;
    }
    quint32 bits = static_cast<quint32>(n);
    if (negative)
        bits = 0u - bits;
    return static_cast<int>(bits);
}

// A line break inside a value would end the entry and turn the rest into a line of its own.
QString oneLine(const QString& value) {
    QString s = value;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// With a batch open (pending non-null) the new bytes stay in *pending instead of the file.
bool store(const QString& path, QStringView section, QStringView key, QStringView value,
           QString* error, std::optional<QByteArray>* pending) {
    Content content;
    if (!load(path, &content, error, pending))
        return false;
    const Location loc = locate(content, section, key);
    auto entryBytes = [&](QStringView keySpelling) {
        return cp1251::encode(keySpelling.toString() + u'=' + value.toString()) + kLineBreak;
    };

    QByteArray out;
    if (loc.entry >= 0) {
        const Line& l = content.lines[loc.entry];
        out = content.bytes.first(l.start) + entryBytes(entry(content.line(loc.entry))->key) +
              content.bytes.sliced(l.start + l.length + l.breakLength);
    } else if (loc.section >= 0) {
        const Line& l = content.lines[loc.lastEntry];
        const qsizetype end = l.start + l.length + l.breakLength;
        out = content.bytes.first(end);
        if (l.breakLength == 0)
            out += kLineBreak;
        out += entryBytes(key);
        out += content.bytes.sliced(end);
    } else {
        out = content.bytes;
        if (!content.lines.isEmpty()) {
            const qsizetype last = content.lines.size() - 1;
            if (content.lines[last].breakLength == 0)
                out += kLineBreak;
            // One blank line between sections, unless the file already ends with one.
            if (!trimBlanks(content.line(last)).isEmpty())
                out += kLineBreak;
        }
        out += cp1251::encode(u'[' + section.toString() + u']') + kLineBreak;
        out += entryBytes(key);
    }

    if (pending) {
        *pending = std::move(out);
        return true;
    }
    *error = writeFileAtomically(path, out);
    return error->isEmpty();
}

} // namespace

IniFile::IniFile(QString path, WriteFailure onWriteFailure)
    : m_path(std::move(path)), m_onWriteFailure(std::move(onWriteFailure)) {}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString value = readString(section, key);
    return parseInteger(value).value_or(defaultValue);
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const auto kept = m_unwritten.constFind(unwrittenKey(section, key));
    if (kept != m_unwritten.constEnd())
        return *kept;
    const std::optional<QString> value =
        readValue(m_path, section, key, m_batchDepth > 0 ? &m_pending : nullptr);
    return value ? stored_text::decode(*value) : defaultValue;
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // Characters Windows-1251 lacks are stored so that they read back (stored_text).
    const QString line = stored_text::encode(oneLine(value));
    const QString id = unwrittenKey(section, key);
    QString error;
    if (store(m_path, trimBlanks(section), trimBlanks(key), line, &error,
              m_batchDepth > 0 ? &m_pending : nullptr)) {
        m_unwritten.remove(id);
        if (m_batchDepth > 0)
            m_batchValues.insert(id, stored_text::decode(trimBlanks(line)));
        return true;
    }
    // Keep what a read of the file would have returned, so that a failed write reads back
    // exactly like a successful one.
    m_unwritten.insert(id, stored_text::decode(trimBlanks(line)));
    reportFailure(error);
    return false;
}

void IniFile::reportFailure(const QString& error) {
    if (!m_failureReported && m_onWriteFailure) {
        m_failureReported = true;
        m_onWriteFailure(m_path, error);
    }
}

IniFile::Batch::Batch(IniFile& ini) : m_ini(ini) {
    ++m_ini.m_batchDepth;
}

IniFile::Batch::~Batch() {
    if (--m_ini.m_batchDepth > 0)
        return;
    std::optional<QByteArray> bytes = std::move(m_ini.m_pending);
    m_ini.m_pending.reset();
    const QHash<QString, QString> values = std::move(m_ini.m_batchValues);
    m_ini.m_batchValues.clear();
    if (!bytes)
        return;
    const QString error = writeFileAtomically(m_ini.m_path, *bytes);
    if (error.isEmpty())
        return;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        m_ini.m_unwritten.insert(it.key(), it.value());
    m_ini.reportFailure(error);
}
