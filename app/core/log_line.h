#pragma once

#include <QString>
#include <QtGlobal>

// One line of the program's log, as the services write their progress and failures.
inline void logLine(const QString& line) { qInfo("%s", qUtf8Printable(line)); }
