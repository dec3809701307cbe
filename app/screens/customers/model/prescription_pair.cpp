/*
 * Maps one pair of glasses to and from its JSON object. Reading is tolerant: blank or placeholder
 * ids become absent, an unreadable price becomes 0 and an unreadable quantity 1.
 */
#include "screens/customers/model/prescription_pair.h"

#include <algorithm>

#include <QStringList>

#include "screens/customers/model/money.h"
#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kMostPairs = 99;

// Keeps the key in the object with a null value, which _id() reads back as absent.
Json idValue(const std::optional<QString>& id) { return id ? Json(id->toStdString()) : Json(nullptr); }

}  // namespace

PrescriptionPair PrescriptionPair::fromJson(const Json& map) {
  const auto field = [&map](const char* key) -> const Json& { return json_values::member(map, key); };
  const auto text = [&field](const char* key) { return json_values::textOrEmpty(field(key)).trimmed(); };
  const Json& qtyValue = field("qty");
  const qint64 qty = qtyValue.is_null() ? 1 : json_values::wholeNumberText(json_values::textForm(qtyValue)).value_or(1);
  // The quantity is clamped while still 64 bits wide, so a huge number becomes 99 instead of
  // wrapping in the cast to int; 0 becomes 1. A pair read here counts as having a known price even
  // when that price is 0.
  return PrescriptionPair{
      .frameId = _id(field("frame_id")),
      .frameDetails = text("frame_details"),
      .rightLensId = _id(field("right_lens_id")),
      .leftLensId = _id(field("left_lens_id")),
      .rightLensDetails = text("right_lens_details"),
      .leftLensDetails = text("left_lens_details"),
      .price = Money::parse(field("price")),
      .qty = static_cast<int>(std::clamp<qint64>(qty, 1, kMostPairs)),
      .priceKnown = true,
  };
}

PrescriptionPair::Json PrescriptionPair::toJson() const {
  return Json{
      {"frame_id", idValue(frameId)},
      {"frame_details", frameDetails.toStdString()},
      {"right_lens_id", idValue(rightLensId)},
      {"left_lens_id", idValue(leftLensId)},
      {"right_lens_details", rightLensDetails.toStdString()},
      {"left_lens_details", leftLensDetails.toStdString()},
      {"price", price},
      {"qty", qty},
  };
}

// Uses the labels PrescriptionPairs::splitLens() looks for, so the older lens column can be split
// into sides again. With neither side described the text is empty.
QString PrescriptionPair::lensText() const {
  QStringList lines;
  if (!rightLensDetails.isEmpty()) {
    lines.append(QStringLiteral("Right: ") + rightLensDetails);
  }
  if (!leftLensDetails.isEmpty()) {
    lines.append(QStringLiteral("Left: ") + leftLensDetails);
  }
  return lines.join(QLatin1Char('\n'));
}

std::optional<QString> PrescriptionPair::_id(const Json& value) {
  if (value.is_null()) {
    return std::nullopt;
  }
  const QString id = json_values::textForm(value).trimmed();
  // Lower case serves the comparison only; a real id is returned in its own letter case.
  const QString lowered = id.toLower();
  if (id.isEmpty() || lowered == QLatin1String("custom") || lowered == QLatin1String("null") ||
      lowered == QLatin1String("undefined")) {
    return std::nullopt;
  }
  return id;
}
