/*
 * Turns the repair form's dates and amounts between what is typed, what the form keeps and what is
 * sent, through functions that hold no state. normalizeDate tries one text shape after another and
 * settles on today when none fits. Amounts are read by TypedMoney into whole numbers, so the
 * balance is an integer subtraction without rounding.
 */
#include "screens/repairing/repair_form_rules.h"

#include <QDateTime>
#include <QRegularExpression>

#include "l10n/typed_money.h"

namespace {

// An empty result means the shape did not match, so the caller tries the next one. A text of the
// right shape that names no day, such as "2024-02-30", gives today and ends the search.
QString fromPattern(const QString& text, const QString& pattern, const QString& format, const QDate& today) {
  const QRegularExpression shape(pattern);
  if (!shape.match(text).hasMatch()) {
    return {};
  }
  const QDate date = QDate::fromString(text, format);
  return RepairFormRules::formDate(date.isValid() ? date : today);
}

}  // namespace

QString RepairFormRules::formDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

std::optional<QDate> RepairFormRules::isoDay(const QString& text) {
  const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (moment.isValid()) {
    // "2024-05-01T23:30:00-05:00" is 04:30 on 2 May in UTC and gives 2 May; without a zone the
    // written day stands.
    return moment.timeSpec() == Qt::LocalTime ? moment.date() : moment.toUTC().date();
  }
  const QDate day = QDate::fromString(text, Qt::ISODate);
  // The length check refuses a text that goes on after its first ten characters.
  if (day.isValid() && text.size() == 10) {
    return day;
  }
  return std::nullopt;
}

QString RepairFormRules::normalizeDate(const QString& text, const QDate& today) {
  struct Shape {
    const char* pattern;
    const char* format;
  };
  static constexpr Shape kShapes[] = {
      {R"(^\d{4}-\d{2}-\d{2}$)", "yyyy-MM-dd"},
      {R"(^\d{2}/\d{2}/\d{4}$)", "dd/MM/yyyy"},
      {R"(^\d{2}-\d{2}-\d{4}$)", "dd-MM-yyyy"},
  };
  for (const Shape& shape : kShapes) {
    const QString date = fromPattern(text, QString::fromLatin1(shape.pattern), QString::fromLatin1(shape.format), today);
    if (!date.isEmpty()) {
      return date;
    }
  }
  return formDate(today);
}

QString RepairFormRules::balance(const QString& total, const QString& advance, const QLocale& locale) {
  // A total of 100 with an unreadable advance owes 100; with an advance of 150 it owes -50.
  const qint64 owed = TypedMoney::read(total, locale).value_or(0) - TypedMoney::read(advance, locale).value_or(0);
  return TypedMoney::fieldText(owed, locale);
}

std::optional<QString> RepairFormRules::plainAmount(const QString& typed, const QLocale& locale) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    // Empty rather than nothing, so the caller can tell a blank field from a bad one.
    return QString();
  }
  const std::optional<qint64> amount = TypedMoney::read(text, locale);
  if (!amount || *amount < 0) {
    return std::nullopt;
  }
  return TypedMoney::fieldText(*amount, QLocale::c());
}
