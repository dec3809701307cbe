#include "screens/inventory/models/iso_date_time.h"

#include <QRegularExpression>

#include "core/json_values.h"

std::optional<QDateTime> IsoDateTime::parse(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)? ?(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?)?)?$)"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  const auto part = [&match](int group) { return match.captured(group).toInt(); };
  const QDate date(part(1), part(2), part(3));
  // Milliseconds from the first three digits of the fraction; finer digits are dropped.
  const int milliseconds = match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
  const QTime time(part(4), part(5), part(6), milliseconds);
  if (!date.isValid() || !time.isValid()) {
    return std::nullopt;
  }
  if (match.hasCaptured(8)) {
    return QDateTime(date, time, Qt::UTC);
  }
  if (match.hasCaptured(9)) {
    const int offsetSeconds = (part(10) * 60 + part(11)) * 60 * (match.captured(9) == QLatin1String("-") ? -1 : 1);
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
  }
  return QDateTime(date, time);
}

RecordRead<QDateTime> IsoDateTime::readField(const nlohmann::ordered_json& row, const char* key) {
  const nlohmann::ordered_json& value = json_values::member(row, key);
  if (!value.is_null() && !value.is_string()) {
    return RecordError{QStringLiteral("\"%1\" is not a date text: %2")
                           .arg(QLatin1String(key), QString::fromStdString(json_values::text(value)))};
  }
  return parse(json_values::textOrEmpty(value)).value_or(QDateTime::currentDateTime());
}

QString IsoDateTime::write(const QDateTime& moment) {
  const QString written = moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
  return moment.timeSpec() == Qt::UTC ? written + QLatin1Char('Z') : written;
}
