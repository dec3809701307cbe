#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/record_read.h"

// One stock line of contact lenses ("/api/inventory/contact-lenses"): a brand and lens
// type with its powers, fitting and comfort data, stock, prices and expiry. A value.
// Powers and fitting values are texts as entered; nothing computes with them.
struct ContactLensItemCL {
  using Json = nlohmann::ordered_json;

  QString id{};
  // The shop that owns the line.
  QString userId{};
  QString brand{};
  QString barcode{};
  std::optional<QString> lensType{};
  std::optional<QString> lensDesign{};
  std::optional<QString> material{};
  std::optional<QString> sph{};
  std::optional<QString> cyl{};
  std::optional<QString> axis{};
  std::optional<QString> baseCurve{};
  std::optional<QString> diameter{};
  std::optional<QString> addPower{};
  qint64 quantity = 0;
  double price = 0;
  double purchasePrice = 0;
  QString supplier{};
  QString supplierContact{};
  std::optional<QString> storageLocation{};
  std::optional<QString> visualAcuity{};
  // Local time.
  // A calendar day, the same in every time zone.
  std::optional<QDate> expiryDate{};
  std::optional<QString> brandSegment{};
  std::optional<QString> color{};
  std::optional<double> waterContent{};
  std::optional<double> oxygenPermeability{};
  std::optional<QString> eyeSide{};
  QStringList coatings{};
  std::optional<QString> internalNotes{};
  std::optional<QDateTime> createdAt{};
  std::optional<QDateTime> updatedAt{};
  qint64 lensesPerBox = 0;
  qint64 boxesPerPack = 0;

  // Fails on a text field holding another kind of value and on a coating that is no text.
  static RecordRead<ContactLensItemCL> fromJson(const Json& row);
  // The 30 keys the backend keeps, in its order; never the creation and update times.
  Json toJson() const;

  // The lenient whole-number rule of the record's counts: an integer, a real without a
  // fraction (12.0) or a text of either; 0 for anything else (12.5, words, a flag).
  static qint64 wholeOrZero(const Json& value);
  // The expiry's day from any form stored: a bare date or a date at midnight without zone
  // (a sheet's import) is the day it names; another time without zone is the UTC wall time
  // of a local midnight (earlier forms); with a zone, the local day of that instant.
  static std::optional<QDate> readExpiry(const Json& value);
  // The one form written: the calendar day "yyyy-MM-dd", with neither time nor zone.
  static QString writeExpiry(const QDate& day);
};
