#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

class IniFile;
class MarkupInserter;

// The date and time texts of "Дата и время" and its command (Action69).
namespace date_time {

// Where "now" comes from; tests fix it.
using Clock = std::function<QDateTime()>;

// The locale's short date format, and its long time format (hours, minutes, seconds) without
// the time-zone name Qt adds to it.
QString shortDateFormat(const QLocale& locale = QLocale::system());
QString longTimeFormat(const QLocale& locale = QLocale::system());
QString dateText(QDate date, const QLocale& locale = QLocale::system());
QString timeText(QTime time, const QLocale& locale = QLocale::system());

// "MAIN"/"Date&Time" is 1 (also when missing): the command asks through its dialog.
bool askSetting(const IniFile& ini);

// Action69: with the setting on, showDialog() and nothing else; otherwise the date, two spaces
// and the time (two readings of the clock) replace the selection.
void runCommand(const IniFile& ini, const MarkupInserter& inserter,
                const std::function<void()>& showDialog, const Clock& clock);

} // namespace date_time
