/*
 * Produces date and time texts from the locale's formats and runs the insertion command, which
 * either calls the dialog callback or inserts both texts directly. The dialog uses the same text
 * functions, so both ways write a value alike.
 */
#include "markup/date_time/date_time_text.h"

#include "core/ini_file.h"
#include "markup/markup_inserter.h"

namespace date_time {

QString shortDateFormat(const QLocale& locale) {
    return locale.dateFormat(QLocale::ShortFormat);
}

QString longTimeFormat(const QLocale& locale) {
    // Qt's long time format ends (or starts) with the time zone ("t"); the regional long time
    // format the command writes is hours, minutes and seconds only.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    // Text between single quotes is literal in a Qt format, so a "t" there is kept; outside quotes
    // every "t" is dropped.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    // Removes what the dropped zone leaves behind: "HH:mm:ss (t)" has become "HH:mm:ss ()", and
    // ends as "HH:mm:ss" after trimming.
    out.replace(QLatin1String("()"), QString());
    out.replace(QLatin1String("  "), QLatin1String(" "));
    return out.trimmed();
}

QString dateText(QDate date, const QLocale& locale) {
    return locale.toString(date, shortDateFormat(locale));
}

QString timeText(QTime time, const QLocale& locale) {
    return locale.toString(time, longTimeFormat(locale));
}

bool askSetting(const IniFile& ini) {
    return ini.readInteger(QStringLiteral("MAIN"), QStringLiteral("Date&Time"), 1) == 1;
}

void runCommand(const IniFile& ini, const MarkupInserter& inserter,
                const std::function<void()>& showDialog, const Clock& clock) {
    if (askSetting(ini)) {
        showDialog();
        return;
    }
    // An empty Clock falls back to the system time.
    const Clock now = clock ? clock : [] { return QDateTime::currentDateTime(); };
    const QString date = dateText(now().date());
    const QString time = timeText(now().time());
    inserter.InsertFragment(date + QLatin1String("  ") + time);
}

} // namespace date_time
