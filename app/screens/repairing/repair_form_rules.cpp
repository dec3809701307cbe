#include "screens/repairing/repair_form_rules.h"

#include <cmath>

#include <QDateTime>
#include <QRegularExpression>

#include "screens/customers/order/typed_amount.h"

namespace {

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
    return moment.timeSpec() == Qt::LocalTime ? moment.date() : moment.toUTC().date();
  }
  const QDate day = QDate::fromString(text, Qt::ISODate);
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
  const double owed = TypedAmount::parse(total, locale).value_or(0) - TypedAmount::parse(advance, locale).value_or(0);
  // std::round takes halves away from zero.
  return QString::number(static_cast<qint64>(std::round(owed)));
}

std::optional<QString> RepairFormRules::plainAmount(const QString& typed, const QLocale& locale) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    return QString();
  }
  const std::optional<double> amount = TypedAmount::parse(text, locale);
  if (!amount || *amount < 0) {
    return std::nullopt;
  }
  const qsizetype point = text.lastIndexOf(locale.decimalPoint());
  const int decimals = point < 0 ? 0 : int(text.size() - point - locale.decimalPoint().size());
  return QString::number(*amount, 'f', decimals);
}
