#include "screens/inventory/models/iso_date_time.h"

#include <QRegularExpression>

#include "core/json_values.h"

std::optional<QDateTime> IsoDateTime::parse(const QString& text) {
  // The extended form ("2024-03-05T10:20:00") and the basic one ("20240305T102000"); the
  // time may stop after the hour or the minute.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(?<year>\d{4})(?<dash>-?)(?<month>\d{2})\k<dash>(?<day>\d{2}))"
      R"((?:[Tt ](?<hour>\d{2})(?::?(?<minute>\d{2})(?::?(?<second>\d{2})(?:[.,](?<fraction>\d+))?)?)? ?)"
      R"((?:(?<utc>[Zz])|(?<sign>[+-])(?<offsetHours>\d{2})(?::?(?<offsetMinutes>\d{2}))?)?)?$)"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  const auto part = [&match](QStringView group) { return match.capturedView(group).toInt(); };
  const QDate date(part(u"year"), part(u"month"), part(u"day"));
  // Milliseconds from the first three digits of the fraction; finer digits are dropped.
  const QStringView fraction = match.capturedView(u"fraction").left(3);
  const int milliseconds = fraction.toInt() * (fraction.size() == 1 ? 100 : fraction.size() == 2 ? 10 : 1);
  const QTime time(part(u"hour"), part(u"minute"), part(u"second"), milliseconds);
  if (!date.isValid() || !time.isValid()) {
    return std::nullopt;
  }
  // Only a time without zone is made local: each local conversion asks the C library for
  // the zone again, which costs more than the rest of reading a row.
  QDateTime moment;
  if (match.hasCaptured(u"utc")) {
    moment = QDateTime(date, time, Qt::UTC);
  } else if (match.hasCaptured(u"sign")) {
    const int offsetSeconds = (part(u"offsetHours") * 60 + part(u"offsetMinutes")) * 60 *
                              (match.capturedView(u"sign") == u"-" ? -1 : 1);
    moment = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
  } else {
    moment = QDateTime(date, time);
  }
  // A local time that the clock skips when summer time begins does not exist.
  return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

RecordRead<QDateTime> IsoDateTime::readField(const nlohmann::ordered_json& row, const char* key) {
  const nlohmann::ordered_json& value = json_values::member(row, key);
  if (!value.is_null() && !value.is_string()) {
    return RecordError{QStringLiteral("\"%1\" is not a date text: %2")
                           .arg(QLatin1String(key), QString::fromStdString(json_values::text(value)))};
  }
  if (std::optional<QDateTime> moment = parse(json_values::textOrEmpty(value))) {
    return *moment;
  }
  return QDateTime::currentDateTime();
}

QString IsoDateTime::write(const QDateTime& moment) {
  const QString pattern = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz");
  if (moment.timeSpec() == Qt::LocalTime) {
    return moment.toString(pattern);
  }
  // A time with a zone or an offset is written as the same instant in UTC.
  return moment.toUTC().toString(pattern) + QLatin1Char('Z');
}
