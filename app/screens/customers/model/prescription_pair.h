#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// One pair of glasses of a prescription order: a frame and a right and a left lens. Ids
// are inventory ids, absent for a frame or lens typed as free text.
// Every field has an initialiser, so fields left out of a designated initialiser are blank.
struct PrescriptionPair {
  using Json = nlohmann::ordered_json;

  std::optional<QString> frameId{};
  QString frameDetails{};
  std::optional<QString> rightLensId{};
  std::optional<QString> leftLensId{};
  QString rightLensDetails{};
  QString leftLensDetails{};
  // Currency units; 0 when the price is a placeholder.
  double price = 0;
  // 1 to 99.
  int qty = 1;
  // The price is a real price rather than a placeholder 0. Never written.
  bool priceKnown = false;

  // A pair from one object of "items_json" (or a map of the same keys): ids normalised,
  // texts trimmed, the quantity an integer text clamped to 1..99 (1 when it is none).
  static PrescriptionPair fromJson(const Json& map);
  // The object of "items_json": eight keys, null for an absent id.
  Json toJson() const;
  // "Right: ..." then "Left: ...", one line each and only for a side that is described.
  QString lensText() const;

  // A stored id trimmed; nothing for an empty one and for "custom", "null" or
  // "undefined" in any letter case, which older writers stored for no id.
  static std::optional<QString> _id(const Json& value);
};
