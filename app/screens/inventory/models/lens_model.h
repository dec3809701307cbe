#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/record_read.h"

// One stock line of spectacle lenses ("/api/inventory/lens"): one power combination of
// one type. A value: a change makes a new line. Each field bears the name of its JSON key.
// Every field has an initialiser, so fields left out of a designated initialiser are blank.
struct LensModel {
  using Json = nlohmann::ordered_json;

  QString id{};
  // The shop that owns the line.
  QString user_id{};
  QString barcode{};
  // Signed powers as the writer spelled them ("-2.25", "+1.00").
  QString sph{};
  QString cyl{};
  std::optional<double> axis{};
  std::optional<double> add_power{};
  QString type{};
  QStringList coatings{};
  qint64 quantity = 0;
  qint64 sold = 0;
  QString supplier{};
  std::optional<QString> brand{};
  std::optional<double> diameter{};
  std::optional<double> price{};
  std::optional<double> purchase_price{};
  std::optional<QString> supplier_contact{};
  // The line's visual acuity.
  std::optional<QString> va{};
  // Now unless given, as in the blank record, so that a record never writes a date that
  // is no date.
  QDateTime created_at = QDateTime::currentDateTime();
  QDateTime updated_at = QDateTime::currentDateTime();

  // A line from a backend row, read leniently. A given id, even an empty one, wins over
  // the row's "id". Fails only on a date that is present but not a text.
  static RecordRead<LensModel> fromJson(const Json& row, const std::optional<QString>& givenId = std::nullopt);
  // Every text empty (present, not absent), no coatings, no optional number, dates now.
  static LensModel empty();
  // The backend's map; "id" only when there is one, null for an absent number and ""
  // for an absent brand, supplier contact or visual acuity.
  Json toJson() const;

  // The powers as shown: an unsigned number gets "+" and two decimals ("1" shows
  // "+1.00"); a signed one or a text that is no number shows as written.
  QString sphDisplay() const;
  QString cylDisplay() const;
  // "" when absent, else two decimals with the sign always shown.
  QString addDisplay() const;

 private:
  static QStringList _parseCoatings(const Json& value);
};
