#pragma once

#include <QString>
#include <QTimeZone>

#include <nlohmann/json_fwd.hpp>

// How the audit's tabs and cards write what the backend reports: amounts and counts read
// leniently (numbers may arrive as texts), amounts in whole units after the shop's symbol,
// times in the shop's zone, and staff and customer names. The symbol is read by the owner
// when it builds the value, so a change of currency shows at the next build.
class AuditFormat {
 public:
  using Json = nlohmann::ordered_json;

  explicit AuditFormat(QString currency, QTimeZone zone = QTimeZone::systemTimeZone());

  const QString& currency() const { return currency_; }

  // A number or a numeric text; 0 for anything else, an absent value included.
  static double number(const Json& value);
  // The symbol, a blank and `number(value)` rounded half away from zero to whole units,
  // grouped by thousands; marked to read left to right inside right-to-left text.
  QString money(const Json& value) const;
  // An ISO-8601 time as "dd MMM yy  hh:mm AM": a time with a zone shown in this value's
  // zone, one without as written; "-" for anything that is not such a time. Marked to
  // read left to right like an amount.
  QString date(const Json& value) const;

  // Who acted on a row: the owner's label for the owner (by role, or a name that is an
  // e-mail address), else the name, else the label of entries without a staff member.
  static QString staffName(const Json& row);
  // A customer or staff name as typed: "-" when empty, the owner's label for an e-mail
  // address.
  static QString personName(const Json& value);
  // The objects of the list under `key` in `answer`, copied so that a tab may add entries
  // of its own; an empty list when the answer or the key is missing.
  static Json list(const Json& answer, const char* key);

 private:
  QString currency_;
  QTimeZone zone_;
};
