#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/model/prescription_pair.h"

// The two ways an order record carries its pairs of glasses: the list "items_json", and
// the older text columns "frame_details", "lens_details", "frame_id" and "lens_id",
// which hold one entry per pair (two ids per pair for the lenses).
class PrescriptionPairs {
 public:
  using Json = nlohmann::ordered_json;

  // The right and left descriptions of a lens text.
  struct LensParts {
    QString right;
    QString left;
  };

  // The pairs of an order record: those of "items_json" when it holds any element,
  // else those of the older columns. Never fails; an order without pairs gives none.
  static QList<PrescriptionPair> fromRecord(const Json& record);
  // "items_json" as a list, decoding up to three layers of JSON text; nothing otherwise.
  static std::optional<Json> _itemsList(const Json& value);
  // The first "Right:"/"R:" line and the first "Left:"/"L:" line of a lens text, in any
  // letter case; a text with neither is all the right part.
  static LensParts splitLens(const QString& text);
  // The value of "items_json".
  static Json toItemsJson(const QList<PrescriptionPair>& pairs);
  // The four older columns, in the order "frame_details", "lens_details", "frame_id",
  // "lens_id"; a column with no non-empty entry is null. Prices are not written.
  static Json toLegacy(const QList<PrescriptionPair>& pairs);
};
