#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// A shift report's snapshot as the X and Z reports read it: leniently, since a reprint
// may come from the server's copy. A missing map counts as empty, a missing or
// unreadable amount or count as 0; a "cash" entry that is not a map is ignored. A
// section of another kind than a map ("by_actor": a list) cannot be printed at all.
class ReportSnapshot {
 public:
  static std::optional<ReportSnapshot> read(const nlohmann::ordered_json& snapshot);

  // A number, or a text that reads as one; 0 for anything else.
  static double number(const nlohmann::ordered_json& value);
  // In minor units, for printing.
  static qint64 minorUnits(const nlohmann::ordered_json& value);
  // A text as it stands, any other value in its JSON form; nothing for missing or null.
  static std::optional<QString> text(const nlohmann::ordered_json& value);

  const nlohmann::ordered_json& header() const { return section("header"); }
  const nlohmann::ordered_json& sales() const { return section("sales"); }
  const nlohmann::ordered_json& voids() const { return section("voids"); }
  const nlohmann::ordered_json& tenders() const { return section("tenders"); }
  const nlohmann::ordered_json& cashMovements() const { return section("cash_movements"); }
  // The "cash" map of a closed shift; nothing without one.
  const nlohmann::ordered_json* cash() const;
  // The maps of "by_actor", in order.
  QList<nlohmann::ordered_json> byActor() const;
  // A top-level amount in minor units.
  qint64 amount(const char* key) const { return minorUnits(member(snapshot_, key)); }
  // The drawer's expected cash: the counted cash's "expected" when present, else the summary's.
  qint64 expectedCash() const;
  // The header's "z_seq" as a whole number; nothing when it is not a number.
  std::optional<qint64> zSequence() const;

 private:
  explicit ReportSnapshot(nlohmann::ordered_json snapshot);
  static const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, const char* key);
  const nlohmann::ordered_json& section(const char* key) const;

  nlohmann::ordered_json snapshot_;
};
