/*
 * Checks a shift report's snapshot once in read and then answers lenient questions about it. read
 * is the way in, since the constructor is private, and it refuses a snapshot whose sections are of
 * the wrong kind. The accessors then look keys up in the object's own copy and replace what is
 * missing with an empty map, 0 or nothing.
 */
#include "services/receipts/report_snapshot.h"

#include <cmath>
#include <utility>

#include "core/json_values.h"
#include "l10n/typed_money.h"

namespace {

using Json = nlohmann::ordered_json;

// Static, because section returns a reference to it that must outlive the call.
const Json& emptyMap() {
  static const Json empty = Json::object();
  return empty;
}

}  // namespace

ReportSnapshot::ReportSnapshot(Json snapshot) : snapshot_(std::move(snapshot)) {}

std::optional<ReportSnapshot> ReportSnapshot::read(const Json& snapshot) {
  if (!snapshot.is_object()) {
    return std::nullopt;
  }
  // A missing or null section passes. "cash" is not in this list, so a wrong kind there does not
  // refuse the report; cash() just returns nullptr.
  for (const char* key : {"header", "sales", "voids", "tenders", "cash_movements"}) {
    if (const Json& value = member(snapshot, key); !value.is_null() && !value.is_object()) {
      return std::nullopt;
    }
  }
  if (const Json& actors = member(snapshot, "by_actor"); !actors.is_null() && !actors.is_array()) {
    return std::nullopt;
  }
  return ReportSnapshot(snapshot);
}

const Json& ReportSnapshot::member(const Json& object, const char* key) { return json_values::member(object, key); }

double ReportSnapshot::number(const Json& value) { return json_values::number(value).value_or(0); }

qint64 ReportSnapshot::minorUnits(const Json& value) { return TypedMoney::fromUnits(number(value)).value_or(0); }

std::optional<QString> ReportSnapshot::text(const Json& value) { return json_values::optionalText(value); }

const Json& ReportSnapshot::section(const char* key) const {
  const Json& value = member(snapshot_, key);
  return value.is_object() ? value : emptyMap();
}

const Json* ReportSnapshot::cash() const {
  const Json& value = member(snapshot_, "cash");
  return value.is_object() ? &value : nullptr;
}

QList<Json> ReportSnapshot::byActor() const {
  QList<Json> actors;
  const Json& list = member(snapshot_, "by_actor");
  // The conditional yields a temporary list, which the loop keeps alive until it ends. Entries
  // that are not maps are skipped.
  for (const Json& actor : list.is_array() ? list : Json::array()) {
    if (actor.is_object()) {
      actors.append(actor);
    }
  }
  return actors;
}

qint64 ReportSnapshot::expectedCash() const {
  if (const Json* counted = cash()) {
    // An "expected" of 0 counts as present. One that is there but unreadable also gives 0 and does
    // not fall back to "expected_cash".
    if (const Json& expected = member(*counted, "expected"); !expected.is_null()) {
      return minorUnits(expected);
    }
  }
  return amount("expected_cash");
}

std::optional<qint64> ReportSnapshot::zSequence() const {
  const std::optional<double> sequence = json_values::number(member(header(), "z_seq"));
  if (!sequence) {
    return std::nullopt;
  }
  // Cuts the fraction towards zero, so 12.9 gives 12.
  return static_cast<qint64>(std::trunc(*sequence));
}
