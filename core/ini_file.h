#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// Setting.ini read and written key by key with the Windows profile-file rules:
// Windows-1251 bytes, CR LF lines, section and key names compared without regard to case,
// blanks around keys and values trimmed, in-place replacement, append to the section or append
// a new section, the file created on first write. Every read goes to the file; every write
// replaces the file atomically.
//
// Section and key names are taken without surrounding blanks, as the file holds them; they must
// not contain '=' or line breaks. A value is written on one line: line breaks in it become spaces.
// Lines this class writes end with CR LF; every other line, with its own line break, is kept
// byte-for-byte.
//
// A write that fails is reported once per IniFile (the first failure that finds a handler), and
// the value is kept in memory so that readers in this run still see it; the program goes on.
class IniFile {
public:
    using WriteFailure = std::function<void(const QString& path, const QString& reason)>;

    explicit IniFile(QString path, WriteFailure onWriteFailure = {});

    const QString& path() const { return m_path; }

    // Decimal, or hexadecimal with a leading 0x or $; anything else gives defaultValue.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;

    // Return false when the file could not be written.
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeString(const QString& section, const QString& key, const QString& value);

    void setWriteFailureHandler(WriteFailure handler) { m_onWriteFailure = std::move(handler); }

    // While one lives, writes change a copy of the file in memory (reads see it); the file is
    // written once, atomically, when the outermost one ends (a failure is handled as above).
    class Batch {
    public:
        explicit Batch(IniFile& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        IniFile& m_ini;
    };

private:
    void reportFailure(const QString& error);

    QString m_path;
    WriteFailure m_onWriteFailure;
    bool m_failureReported = false;
    // Values whose write failed, keyed by case-folded "section\nkey".
    QHash<QString, QString> m_unwritten;
    int m_batchDepth = 0;
    std::optional<QByteArray> m_pending; // the file's bytes with the batch's writes
    QHash<QString, QString> m_batchValues;
};
