/*
 * Checks how an order record turns into prescription pairs and back, and how lens texts, amounts
 * and cart items are read and written. The tables feed a record, text or number through one
 * conversion and compare the result with a value worked out by hand. Pairs are turned into JSON
 * first, so that a whole list is compared at once. A record may hold its pairs as a list under
 * "items_json" or as older text columns, and much of the reading table settles which of the two
 * counts. The remaining tests go the other way or there and back, and pin what is lost on the way,
 * such as the price in the older columns.
 */
#include "prescription_pairs_test.h"

#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/model/money.h"
#include "screens/customers/model/prescription_pairs.h"

namespace {

using Json = nlohmann::ordered_json;

// Pairs as their "items_json" objects, each with its "price_known" flag beside.
Json described(const QList<PrescriptionPair>& pairs) {
  // An ordered_json object compares its entries in order, so "price_known" has to be appended last
  // here, just as `pairOf` lists it last.
  Json list = Json::array();
  for (const PrescriptionPair& pair : pairs) {
    Json item = pair.toJson();
    item["price_known"] = pair.priceKnown;
    list.push_back(item);
  }
  return list;
}

// A pair as `described` shows it.
Json pairOf(Json frameId, const char* frame, Json rightId, Json leftId, const char* right, const char* left,
            double price, int qty, bool known) {
  // The entries follow the key order that `shouldWriteEachPairOfTheList` pins. Another order would
  // fail the comparisons even with equal values.
  return Json{
      {"frame_id", frameId},         {"frame_details", frame},    {"right_lens_id", rightId}, {"left_lens_id", leftId},
      {"right_lens_details", right}, {"left_lens_details", left}, {"price", price},           {"qty", qty},
      {"price_known", known}};
}

// One typed pair without ids, price or lens.
Json framePair(const char* frame, double price = 0, bool known = false) {
  return pairOf(nullptr, frame, nullptr, nullptr, "", "", price, 1, known);
}

// Base for records that carry both encodings. Its texts differ from those of the list, so a result
// shows which encoding was read.
const Json kLegacy{{"frame_details", "Old frame"}, {"lens_details", "R: old"}};

}  // namespace

void PrescriptionPairsTest::shouldReadThePairsOfARecord_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<Json>("pairs");

  const Json item{{"frame_id", " F-1 "}, {"frame_details", " Oakley "}, {"right_lens_id", "custom"},
                  {"left_lens_id", 7},   {"right_lens_details", "SV"},  {"price", "1,500"},
                  {"qty", "3"}};
  // What `item` must become: " F-1 " is trimmed, "custom" means no id, the number 7 becomes the
  // text "7", the absent left text is empty, "1,500" is 1500 and "3" is 3. A price from the list
  // counts as known.
  const Json itemPair = pairOf("F-1", "Oakley", nullptr, "7", "SV", "", 1500, 3, true);
  const Json items = Json::array({item});
  // The older columns give "R: old" to the right eye. With neither a price suffix nor a total, the
  // price is 0 and unknown, and the quantity is 1.
  const Json legacyPair = pairOf(nullptr, "Old frame", nullptr, nullptr, "old", "", 0, 1, false);
  Json withItems = kLegacy;
  withItems["items_json"] = items;

  QTest::newRow("list wins over the older columns") << withItems << Json::array({itemPair});
  // Four ways of storing no list. Each must fall back to the older columns instead of yielding an
  // order without pairs.
  for (const auto& [name, empty] : {std::pair{"empty list", Json::array()}, std::pair{"empty text", Json("  ")},
                                    std::pair{"null text", Json("null")}, std::pair{"null", Json(nullptr)}}) {
    Json record = kLegacy;
    record["items_json"] = empty;
    QTest::newRow(name) << record << Json::array({legacyPair});
  }
  // The fallback depends on the stored list being empty, not on how many pairs it yields: two
  // unusable entries still keep "F" from being read.
  QTest::newRow("only non-maps in the list")
      << Json{{"items_json", Json::array({1, "x"})}, {"frame_details", "F"}} << Json::array();
  // An array nested in the list is skipped like a number or null; the item inside it is not
  // unpacked.
  QTest::newRow("non-maps skipped between pairs")
      << Json{{"items_json", Json::array({1, item, nullptr, Json::array({item})})}} << Json::array({itemPair});
  Json mapInstead = kLegacy;
  mapInstead["items_json"] = item;
  QTest::newRow("a lone map is no list") << mapInstead << Json::array({legacyPair});
  Json encoded = items;
  for (int layer = 1; layer <= 4; ++layer) {
    // Each turn wraps the value in one more layer of JSON text: first the array as text, then that
    // text quoted and escaped, and so on. Three layers are undone; the fourth is one too many and
    // the older columns are read.
    encoded = encoded.dump();
    Json record = kLegacy;
    record["items_json"] = encoded;
    QTest::addRow("list as JSON text, %d layers", layer) << record << Json::array({layer <= 3 ? itemPair : legacyPair});
  }
  QTest::newRow("no pairs at all") << Json::object() << Json::array();

  // The longer column decides the number of pairs: two frames and three lens entries give three
  // pairs, the last with an empty frame.
  QTest::newRow("more lens entries than frames")
      << Json{{"frame_details", "A\n---\nB"}, {"lens_details", "R: 1\n---\nL: 2\n---\nRight: 3\nLeft: 4"}}
      << Json::array({pairOf(nullptr, "A", nullptr, nullptr, "1", "", 0, 1, false),
                      pairOf(nullptr, "B", nullptr, nullptr, "", "2", 0, 1, false),
                      pairOf(nullptr, "", nullptr, nullptr, "3", "4", 0, 1, false)});
  // Empty pieces are kept, the trailing one too, so that the entries of the other columns stay
  // matched by position: four pieces, four pairs.
  QTest::newRow("empty entries count") << Json{{"frame_details", "A\n---\n\n---\nC\n---\n"}}
                                       << Json::array({framePair("A"), framePair(""), framePair("C"), framePair("")});
  // A price in the frame text is cut off the text and wins over the order's total: 1250, not 9000,
  // although there is only one pair.
  QTest::newRow("price suffix in any letter case")
      << Json{{"frame_details", "Ray-Ban RB2140 - price: 1,250 "}, {"total_amount", 9000}}
      << Json::array({framePair("Ray-Ban RB2140", 1250, true)});
  QTest::newRow("suffix only at the end")
      << Json{{"frame_details", "A - Price: 10 case"}} << Json::array({framePair("A - Price: 10 case")});

  // Two frames need two frame ids and four lens ids, right and left for each pair in turn.
  // "custom", "NULL" and "undefined" stand for no id, so L1 is the right lens of A and L4 the left
  // lens of B.
  QTest::newRow("ids when the pieces match")
      << Json{{"frame_details", "A\n---\nB"}, {"frame_id", "F-1||| custom "}, {"lens_id", "L1|||NULL|||undefined|||L4"}}
      << Json::array({pairOf("F-1", "A", "L1", nullptr, "", "", 0, 1, false),
                      pairOf(nullptr, "B", nullptr, "L4", "", "", 0, 1, false)});
  QTest::newRow("empty id pieces give no id")
      << Json{{"frame_details", "A\n---\nB"}, {"frame_id", "|||F-2"}, {"lens_id", "||| |||L3|||"}}
      << Json::array({framePair("A"), pairOf("F-2", "B", "L3", nullptr, "", "", 0, 1, false)});
  // One frame id or three lens ids for two pairs cannot be placed with certainty, so the whole
  // column is dropped rather than shifted onto the wrong pair.
  QTest::newRow("no ids when the pieces do not match")
      << Json{{"frame_details", "A\n---\nB"}, {"frame_id", "F-1"}, {"lens_id", "L1|||L2|||L3"}}
      << Json::array({framePair("A"), framePair("B")});

  // A total can only stand for a pair's price when there is a single pair; the next row leaves
  // both prices unknown instead of splitting 2500.
  QTest::newRow("one pair takes the total")
      << Json{{"frame_details", "A"}, {"total_amount", "2,500"}} << Json::array({framePair("A", 2500, true)});
  QTest::newRow("two pairs do not share the total")
      << Json{{"frame_details", "A\n---\nB"}, {"total_amount", 2500}} << Json::array({framePair("A"), framePair("B")});

  // Adds a row for a one-item list with the given quantity; null leaves the key out altogether.
  // The list has no price, yet the price is expected as known, since it comes from a list.
  const auto qtyRow = [](const char* name, const Json& qty, int read) {
    Json listed{{"frame_details", "A"}};
    if (!qty.is_null()) {
      listed["qty"] = qty;
    }
    QTest::newRow(name) << Json{{"items_json", Json::array({listed})}}
                        << Json::array({pairOf(nullptr, "A", nullptr, nullptr, "", "", 0, read, true)});
  };
  // The quantity is held between 1 and 99: 0 becomes 1 and 150 becomes 99. Anything but a whole
  // number or its text counts as 1, even the real number 2.0.
  qtyRow("quantity from text", "3", 3);
  qtyRow("quantity of 0", 0, 1);
  qtyRow("quantity past 99", 150, 99);
  qtyRow("real quantity", 2.0, 1);
  qtyRow("decimal text quantity", "2.5", 1);
  qtyRow("no quantity", nullptr, 1);
}

void PrescriptionPairsTest::shouldReadThePairsOfARecord() {
  QFETCH(Json, record);
  QFETCH(Json, pairs);

  QCOMPARE(described(PrescriptionPairs::fromRecord(record)), pairs);
}

void PrescriptionPairsTest::shouldKeepTextsAndIdsInPlaceThroughTheOlderColumns() {
  const QList<PrescriptionPair> pairs{
      {.frameId = "F-1",
       .frameDetails = "Oakley",
       .rightLensId = "L-1",
       .rightLensDetails = "SV -1.00",
       .price = 1500,
       .priceKnown = true},
      {.frameDetails = "Typed frame",
       .leftLensId = "L-4",
       .leftLensDetails = "SV +0.50",
       .price = 900,
       .priceKnown = true},
  };

  const Json legacy = PrescriptionPairs::toLegacy(pairs);
  // Absent ids still take their place between the separators: "L-1", two empty pieces and "L-4"
  // give nine bars in a row. Without them L-4 would be read back as another lens.
  QCOMPARE(legacy, (Json{{"frame_details", "Oakley\n---\nTyped frame"},
                         {"lens_details", "Right: SV -1.00\n---\nLeft: SV +0.50"},
                         {"frame_id", "F-1|||"},
                         {"lens_id", "L-1|||||||||L-4"}}));

  // The older columns carry no price, and two pairs could not take one from a total, so only price
  // and flag are reset before comparing.
  Json expected = described(pairs);
  for (Json& pair : expected) {
    pair["price"] = 0.0;
    pair["price_known"] = false;
  }
  QCOMPARE(described(PrescriptionPairs::fromRecord(legacy)), expected);
  // A pair with nothing in it writes null in all four columns, not empty texts or bare separators.
  QCOMPARE(PrescriptionPairs::toLegacy({{.frameDetails = "", .priceKnown = true}}),
           (Json{{"frame_details", nullptr}, {"lens_details", nullptr}, {"frame_id", nullptr}, {"lens_id", nullptr}}));
}

void PrescriptionPairsTest::shouldWriteEachPairOfTheList() {
  const PrescriptionPair pair{.frameDetails = "Typed", .rightLensId = "L-1", .price = 1200, .qty = 2};

  // Compared as text, because this also pins the key order, null for an absent id and the price as
  // a real number, "1200.0".
  QCOMPARE(QString::fromStdString(PrescriptionPairs::toItemsJson({pair}).dump()),
           QStringLiteral(R"([{"frame_id":null,"frame_details":"Typed","right_lens_id":"L-1","left_lens_id":null,)"
                          R"("right_lens_details":"","left_lens_details":"","price":1200.0,"qty":2}])"));
  QCOMPARE(PrescriptionPairs::toItemsJson({}), Json::array());
}

void PrescriptionPairsTest::shouldSplitALensText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("right");
  QTest::addColumn<QString>("left");

  QTest::newRow("letters R and L") << "R: SV -1.00\nL: SV -1.25"
                                   << "SV -1.00"
                                   << "SV -1.25";
  // Labels match in any letter case, and blanks around the label and its value are dropped.
  QTest::newRow("words in any case, blanks around") << "  RIGHT :  KT +2.00 \n left:PG "
                                                    << "KT +2.00"
                                                    << "PG";
  QTest::newRow("lone left line in lower case") << "left: SV +0.50"
                                                << ""
                                                << "SV +0.50";
  QTest::newRow("first line of each side wins") << "Right: A\nRight: B\nLeft: C\nLeft: D"
                                                << "A"
                                                << "C";
  // Text without a side label goes to the right eye whole, trimmed at both ends; the left stays
  // empty.
  QTest::newRow("no side lines") << " Blue cut 1.56 "
                                 << "Blue cut 1.56"
                                 << "";
  QTest::newRow("label inside a line is no side") << "Lens R: x"
                                                  << "Lens R: x"
                                                  << "";
  // An empty right value must not run on across the line break and swallow "Left: C".
  QTest::newRow("empty right line keeps to its line") << "Right:\nLeft: C"
                                                      << ""
                                                      << "C";
  QTest::newRow("empty") << ""
                         << ""
                         << "";
}

void PrescriptionPairsTest::shouldSplitALensText() {
  QFETCH(QString, text);
  QFETCH(QString, right);
  QFETCH(QString, left);

  const PrescriptionPairs::LensParts parts = PrescriptionPairs::splitLens(text);

  QCOMPARE(parts.right, right);
  QCOMPARE(parts.left, left);
}

void PrescriptionPairsTest::shouldParseAmounts_data() {
  QTest::addColumn<Json>("value");
  QTest::addColumn<double>("amount");

  QTest::newRow("thousands commas") << Json("1,500") << 1500.0;
  QTest::newRow("decimal text with blanks") << Json(" 12.5 ") << 12.5;
  QTest::newRow("whole number") << Json(2500) << 2500.0;
  QTest::newRow("real") << Json(99.99) << 99.99;
  QTest::newRow("negative text") << Json("-40") << -40.0;
  // What is not a number reads as 0, not as an error. A flag is no amount either: true gives 0,
  // not 1.
  QTest::newRow("no number in the text") << Json("free") << 0.0;
  QTest::newRow("absent") << Json(nullptr) << 0.0;
  QTest::newRow("flag") << Json(true) << 0.0;
}

void PrescriptionPairsTest::shouldParseAmounts() {
  QFETCH(Json, value);
  QFETCH(double, amount);

  QCOMPARE(Money::parse(value), amount);
}

void PrescriptionPairsTest::shouldFormatAmountsForInput_data() {
  QTest::addColumn<double>("amount");
  QTest::addColumn<QString>("text");

  // Whole amounts go without decimals and others get exactly two, so 12.5 is "12.50" and 2.346 is
  // "2.35". Negative zero must not show a sign.
  QTest::newRow("zero") << 0.0 << "0";
  QTest::newRow("negative zero") << -0.0 << "0";
  QTest::newRow("whole, no separators") << 1500.0 << "1500";
  QTest::newRow("half") << 12.5 << "12.50";
  QTest::newRow("rounded to cents") << 2.346 << "2.35";
  QTest::newRow("negative keeps its sign") << -7.25 << "-7.25";
  QTest::newRow("large whole") << 12345678.0 << "12345678";
}

void PrescriptionPairsTest::shouldFormatAmountsForInput() {
  QFETCH(double, amount);
  QFETCH(QString, text);

  QCOMPARE(Money::fmt(amount), text);
}

void PrescriptionPairsTest::shouldCarryTheQuantityThroughTheCart() {
  const PrescriptionPair pair{.frameId = "F-1",
                              .frameDetails = "Oakley",
                              .leftLensDetails = "SV -1.00",
                              .price = 1500,
                              .qty = 3,
                              .priceKnown = true};

  const Json item = cart_item::_cartItemFromPair(pair);

  // The cart marks a lens without an id as "custom", even the right one that has no text either,
  // and joins the lens texts into one, naming only the side that has any.
  QCOMPARE(item, (Json{{"frame_id", "F-1"},
                       {"frame_details", "Oakley"},
                       {"right_lens_id", "custom"},
                       {"left_lens_id", "custom"},
                       {"lens_details", "Left: SV -1.00"},
                       {"price", 1500.0},
                       {"price_known", true},
                       {"qty", 3}}));
  // The way back turns "custom" into no id and splits the joined text again, so nothing of the
  // pair is lost.
  QCOMPARE(described({cart_item::_pairFromCartItem(item)}), described({pair}));
  Json newItem = item;
  newItem.erase("qty");
  QCOMPARE(cart_item::_pairFromCartItem(newItem).qty, 1);
}

void PrescriptionPairsTest::shouldReadACartItemsPriceAsKnownUnlessFalse() {
  const Json item{{"frame_details", "Typed"}, {"price", 800}};
  Json unknown = item;
  unknown["price_known"] = false;

  QVERIFY(cart_item::_pairFromCartItem(item).priceKnown);
  QVERIFY(!cart_item::_pairFromCartItem(unknown).priceKnown);
  // Once the price is unknown, the 800 beside it is not kept: after a pass through the pair the
  // item says 0 and still unknown, rather than offering an amount nobody confirmed.
  const Json unpriced = cart_item::_cartItemFromPair(cart_item::_pairFromCartItem(unknown));
  QCOMPARE(unpriced.at("price"), Json(0.0));
  QCOMPARE(unpriced.at("price_known"), Json(false));
}
