#pragma once

#include <QDate>
#include <QString>

// A lens's date as its screens show it: day-month-year, day and month with two digits,
// the year as it is (5 March 2024 gives "05-03-2024", the year 987 stays "987").
QString formatDate(const QDate& date);
