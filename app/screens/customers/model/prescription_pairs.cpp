/*
 * Reads an order's pairs from the JSON list or, when that is missing, unreadable or empty,
 * rebuilds them from the older text columns, and writes both forms. In the older columns a pair is
 * known only by its position, so reading and writing both keep empty entries in place. Rebuilding
 * goes in steps: descriptions and prices first, then ids once the number of pairs is settled, and
 * last the order's total as a fallback price.
 */
#include "screens/customers/model/prescription_pairs.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "screens/customers/model/money.h"
#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

// Reading splits on the same separators writing joins with. The line breaks belong to this one, so
// dashes within a line do not start a new pair.
const QString kPairSeparator = QStringLiteral("\n---\n");
const QString kIdSeparator = QStringLiteral("|||");
constexpr int kMostItemsDecodings = 3;

QString textOf(const Json& record, const char* key) {
  return json_values::textOrEmpty(json_values::member(record, key));
}

// One entry per pair of an older column; a blank column has none.
QStringList entriesOf(const QString& column) {
  // Splitting an empty text would give one empty entry and thus a pair that does not exist. Empty
  // entries between separators are kept, so frame i still meets lens i.
  return column.trimmed().isEmpty() ? QStringList() : column.split(kPairSeparator);
}

// The frame description, and its price when it ends in " - Price: 1,250".
PrescriptionPair legacyPair(const QString& frameEntry, const QString& lensEntry) {
  static const QRegularExpression priceSuffix(QStringLiteral(R"( - Price:\s*([\d.,]+)\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption);
  QString frame = frameEntry.trimmed();
  double price = 0;
  const QRegularExpressionMatch suffix = priceSuffix.match(frame);
  if (suffix.hasMatch()) {
    // "Black metal - Price: 1,250" gives the price 1250 and leaves the frame "Black metal". Digits
    // and dots that do not read as a number give 0, and the price then counts as unknown.
    price = Money::parse(suffix.captured(1).toStdString());
    frame = frame.left(suffix.capturedStart()).trimmed();
  }
  const PrescriptionPairs::LensParts lens = PrescriptionPairs::splitLens(lensEntry);
  return PrescriptionPair{.frameDetails = frame,
                          .rightLensDetails = lens.right,
                          .leftLensDetails = lens.left,
                          .price = price,
                          .qty = 1,
                          .priceKnown = price > 0};
}

// Ids are positional, so they are taken only when the pieces match the pairs exactly.
void takeIds(QList<PrescriptionPair>& pairs, const Json& record) {
  const QStringList frameIds = textOf(record, "frame_id").split(kIdSeparator);
  // An empty column splits into one empty piece. That matches a single pair, whose id then comes
  // out absent through _id().
  if (frameIds.size() == pairs.size()) {
    for (qsizetype i = 0; i < pairs.size(); ++i) {
      pairs[i].frameId = PrescriptionPair::_id(frameIds[i].toStdString());
    }
  }
  const QStringList lensIds = textOf(record, "lens_id").split(kIdSeparator);
  // Two pairs need four pieces: 0 and 1 are the first pair's right and left lens, 2 and 3 the
  // second's.
  if (lensIds.size() == 2 * pairs.size()) {
    for (qsizetype i = 0; i < pairs.size(); ++i) {
      pairs[i].rightLensId = PrescriptionPair::_id(lensIds[2 * i].toStdString());
      pairs[i].leftLensId = PrescriptionPair::_id(lensIds[2 * i + 1].toStdString());
    }
  }
}

QList<PrescriptionPair> legacyPairs(const Json& record) {
  const QStringList frames = entriesOf(textOf(record, "frame_details"));
  const QStringList lenses = entriesOf(textOf(record, "lens_details"));
  QList<PrescriptionPair> pairs;
  // The longer column decides the count, and value() gives an empty text past the end of the
  // shorter one: two frames with one lens entry make two pairs, the second without lenses.
  for (qsizetype i = 0; i < std::max(frames.size(), lenses.size()); ++i) {
    pairs.append(legacyPair(frames.value(i), lenses.value(i)));
  }
  takeIds(pairs, record);
  const bool noPrices =
      std::all_of(pairs.cbegin(), pairs.cend(), [](const PrescriptionPair& pair) { return pair.price == 0; });
  // The order's total can only be one pair's price when there is one pair.
  const double total = Money::parse(json_values::member(record, "total_amount"));
  // noPrices is also true for an empty list, so the size check is what keeps first() from being
  // called without a pair.
  if (noPrices && pairs.size() == 1 && total > 0) {
    pairs.first().price = total;
    pairs.first().priceKnown = true;
  }
  return pairs;
}

// The column's entries joined, or null when none of them says anything.
Json column(const QStringList& entries, const QString& separator) {
  // Without this test two pairs lacking ids would be stored as a bare "|||". When one has an id,
  // the empty entry stays: "12" and nothing become "12|||", which splits into two again.
  const bool said =
      std::any_of(entries.cbegin(), entries.cend(), [](const QString& entry) { return !entry.isEmpty(); });
  return said ? Json(entries.join(separator).toStdString()) : Json(nullptr);
}

}  // namespace

QList<PrescriptionPair> PrescriptionPairs::fromRecord(const Json& record) {
  const std::optional<Json> items = _itemsList(json_values::member(record, "items_json"));
  // Only a list without elements falls back to the older columns. One that has elements but no
  // objects among them gives no pairs.
  if (!items || items->empty()) {
    return legacyPairs(record);
  }
  QList<PrescriptionPair> pairs;
  for (const Json& item : *items) {
    if (item.is_object()) {
      pairs.append(PrescriptionPair::fromJson(item));
    }
  }
  return pairs;
}

std::optional<PrescriptionPairs::Json> PrescriptionPairs::_itemsList(const Json& value) {
  // Some writers stored the list as JSON text, and some of those encoded it again.
  Json decoded = value;
  // Each pass peels one layer of text. A value still a string after the third pass is no array and
  // ends as nothing.
  for (int layer = 0; layer < kMostItemsDecodings && decoded.is_string(); ++layer) {
    const std::string text = decoded.get<std::string>();
    if (QString::fromStdString(text).trimmed().isEmpty()) {
      return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    decoded = Json::parse(text, nullptr, false);
    if (decoded.is_discarded()) {
      return std::nullopt;
    }
  }
  return decoded.is_array() ? std::optional<Json>(decoded) : std::nullopt;
}

PrescriptionPairs::LensParts PrescriptionPairs::splitLens(const QString& text) {
  // Blanks around the label and the colon may not run into the next line.
  static const QRegularExpression rightLine(QStringLiteral(R"((?:^|\n)[^\S\n]*(?:right|r)[^\S\n]*:[^\S\n]*([^\n]*))"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression leftLine(QStringLiteral(R"((?:^|\n)[^\S\n]*(?:left|l)[^\S\n]*:[^\S\n]*([^\n]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString trimmed = text.trimmed();
  const QRegularExpressionMatch right = rightLine.match(trimmed);
  const QRegularExpressionMatch left = leftLine.match(trimmed);
  if (!right.hasMatch() && !left.hasMatch()) {
    return {trimmed, QString()};
  }
  // A side without a match captures an empty text, so "Left: -2.00" alone leaves the right part
  // empty. Once either label is found, lines without a label belong to neither part.
  return {right.captured(1).trimmed(), left.captured(1).trimmed()};
}

PrescriptionPairs::Json PrescriptionPairs::toItemsJson(const QList<PrescriptionPair>& pairs) {
  Json items = Json::array();
  for (const PrescriptionPair& pair : pairs) {
    items.push_back(pair.toJson());
  }
  return items;
}

PrescriptionPairs::Json PrescriptionPairs::toLegacy(const QList<PrescriptionPair>& pairs) {
  QStringList frames;
  QStringList lenses;
  QStringList frameIds;
  QStringList lensIds;
  for (const PrescriptionPair& pair : pairs) {
    // Each pair adds one entry to the first three lists and two to the lens ids, with an empty
    // text for an absent id. Skipping one would shift the ids of later pairs and fail the count
    // check in takeIds().
    frames.append(pair.frameDetails);
    lenses.append(pair.lensText());
    frameIds.append(pair.frameId.value_or(QString()));
    lensIds.append(pair.rightLensId.value_or(QString()));
    lensIds.append(pair.leftLensId.value_or(QString()));
  }
  return Json{
      {"frame_details", column(frames, kPairSeparator)},
      {"lens_details", column(lenses, kPairSeparator)},
      {"frame_id", column(frameIds, kIdSeparator)},
      {"lens_id", column(lensIds, kIdSeparator)},
  };
}
