/*
 * Checks what frames and lenses give back once they are built by hand, read from a row or made
 * blank. Maps are mostly compared as dumped text, which also pins the key order and the difference
 * between 0 and 0.0. Two fixed moments, one in UTC and one local, show both written forms of a
 * time in the same record. Where a record is stamped with the current time, its dates are parsed,
 * held against the clock and erased before the rest is compared.
 */
#include "record_writing_test.h"

#include <QDateTime>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/models/iso_date_time.h"
#include "screens/inventory/models/lens_model.h"

namespace {

using Json = nlohmann::ordered_json;

// In UTC, so it is written with a trailing Z.
const QDateTime kAdded(QDate(2024, 3, 5), QTime(10, 20), Qt::UTC);
// No zone is given, which makes it local time: it is written as 2024-04-01T08:05:30.250, without a
// Z and whatever zone the tests run in.
const QDateTime kChanged(QDate(2024, 4, 1), QTime(8, 5, 30, 250));

// dump() without an indent gives one compact line, and ordered_json keeps keys in the order they
// were inserted, so the expected literals can spell out the whole map.
QString dumped(const Json& value) { return QString::fromStdString(value.dump()); }

// The backend map of a record made without a row.
Json writtenBlank(const QString& record) {
  // The names must match the record column of the blank-record table. A name not listed here ends
  // up as the lens built with only a power.
  if (record == QLatin1String("empty frame")) {
    return FrameModel::empty().toJson();
  }
  if (record == QLatin1String("empty lens")) {
    return LensModel::empty().toJson();
  }
  if (record == QLatin1String("frame built without dates")) {
    // The dates are not named, so they come from the members' own defaults, which must give the
    // current time just as empty() does.
    return FrameModel{.brand = "Oakley"}.toJson();
  }
  return LensModel{.sph = "-1.00"}.toJson();
}

}  // namespace

void RecordWritingTest::shouldWriteTheFrameMapInTheBackendsOrder() {
  // Designated initializers have to follow the order in which the members are declared. That is
  // why barcode comes first here, although the map writes it after model_number.
  const FrameModel frame{.barcode = "1234567",
                         .user_id = "shop-1",
                         .brand = "Ray-Ban",
                         .model_number = "RB2140",
                         .color = "Black",
                         .frame_type = "Full rim",
                         .purchase_price = 1200,
                         .selling_price = 2499.5,
                         .stock_quantity = 4,
                         .min_stock_level = 2,
                         .supplier_name = "Optic Traders",
                         .total_sold = 3,
                         .total_revenue = 7498.5,
                         .created_at = kAdded,
                         .updated_at = kChanged};

  // Fields left out above still appear, as empty text, and so does the empty id. Prices are
  // written as reals, so 1200 becomes 1200.0, while counts stay whole.
  QCOMPARE(dumped(frame.toJson()),
           QStringLiteral(
               R"({"id":"","user_id":"shop-1","brand":"Ray-Ban","model_number":"RB2140","barcode":"1234567",)"
               R"("color":"Black","size":"","frame_type":"Full rim","shape":"","gender":"","purchase_price":1200.0,)"
               R"("selling_price":2499.5,"stock_quantity":4,"min_stock_level":2,"supplier_name":"Optic Traders",)"
               R"("supplier_contact":"","description":"","total_sold":3,"total_revenue":7498.5,)"
               R"("created_at":"2024-03-05T10:20:00.000Z","updated_at":"2024-04-01T08:05:30.250"})"));
}

void RecordWritingTest::shouldWriteTheLensMapWithoutAnEmptyId() {
  const LensModel lens{.user_id = "shop-1",
                       .sph = "-2.25",
                       .cyl = "+0.50",
                       .axis = 90,
                       .type = "Single vision",
                       .coatings = {"ARC", "Blue Cut"},
                       .quantity = 6,
                       .supplier = "Lens Co",
                       .va = "6/6",
                       .created_at = kAdded,
                       .updated_at = kChanged};

  // No id key at all comes first here, unlike in the frame map. Absent reals are written as null,
  // absent texts as "", and the unset sold count as 0.
  QCOMPARE(dumped(lens.toJson()),
           QStringLiteral(R"({"user_id":"shop-1","barcode":"","sph":"-2.25","cyl":"+0.50","axis":90.0,)"
                          R"("add_power":null,"type":"Single vision","coatings":["ARC","Blue Cut"],"quantity":6,)"
                          R"("sold":0,"supplier":"Lens Co","brand":"","diameter":null,"price":null,)"
                          R"("purchase_price":null,"supplier_contact":"","va":"6/6",)"
                          R"("created_at":"2024-03-05T10:20:00.000Z","updated_at":"2024-04-01T08:05:30.250"})"));
  // With an id set, the key appears, and it has to be the first one.
  LensModel stored = lens;
  stored.id = "L-9";
  QCOMPARE(stored.toJson().begin().key(), std::string("id"));
}

// Powers kept as text get a plus and two decimals only when they are a number without a sign. The
// addition is kept as a number, so it is formatted afresh each time.
void RecordWritingTest::shouldShowPowersWithTheirSign_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<Json>("value");
  QTest::addColumn<QString>("shown");

  QTest::newRow("minus stays") << "sph" << Json("-0.75") << "-0.75";
  QTest::newRow("unsigned gets plus") << "sph" << Json("0.75") << "+0.75";
  QTest::newRow("whole gets two decimals") << "sph" << Json("1") << "+1.00";
  QTest::newRow("zero gets plus") << "cyl" << Json("0") << "+0.00";
  // The JSON number first becomes the text "1.5" and is then formatted like any unsigned text,
  // giving +1.50.
  QTest::newRow("number read as its text") << "cyl" << Json(1.5) << "+1.50";
  // A sign already there leaves the text untouched, so no second decimal is added.
  QTest::newRow("plus stays as written") << "cyl" << Json("+1.5") << "+1.5";
  QTest::newRow("word stays") << "sph" << Json("plano") << "plano";
  QTest::newRow("empty stays empty") << "sph" << Json("") << "";
  QTest::newRow("addition") << "add_power" << Json(1.0) << "+1.00";
  QTest::newRow("addition from text") << "add_power" << Json("2.5") << "+2.50";
  QTest::newRow("zero addition") << "add_power" << Json(0) << "+0.00";
  // Negative zero carries a sign bit that plain formatting could print as -0.00; it has to look
  // like zero.
  QTest::newRow("negative zero addition") << "add_power" << Json(-0.0) << "+0.00";
  QTest::newRow("negative addition") << "add_power" << Json(-1.25) << "-1.25";
  QTest::newRow("absent addition") << "add_power" << Json(nullptr) << "";
}

void RecordWritingTest::shouldShowPowersWithTheirSign() {
  QFETCH(QString, field);
  QFETCH(Json, value);
  QFETCH(QString, shown);

  // The inner braces hold a text and a value, so the library builds an object with that one key
  // and not an array.
  const LensModel lens = LensModel::fromJson(Json{{field.toStdString(), value}}).value();

  // Any field other than sph and cyl is shown through addDisplay, so a table row for another power
  // needs its own branch.
  const QString display = field == QLatin1String("sph")   ? lens.sphDisplay()
                          : field == QLatin1String("cyl") ? lens.cylDisplay()
                                                          : lens.addDisplay();
  QCOMPARE(display, shown);
}

// Both dates of the source frame are given in the row, since a missing one would be stamped with
// the current time.
void RecordWritingTest::shouldChangeOnlyStockAndUpdateTimeOfACopiedFrame() {
  const FrameModel frame = FrameModel::fromJson(Json{{"id", "F-1"},
                                                     {"brand", "Oakley"},
                                                     {"stock_quantity", 5},
                                                     {"selling_price", 3000},
                                                     {"date_added", "2024-03-05T10:20:00Z"},
                                                     {"last_updated", "2024-03-06T10:20:00Z"}})
                               .value();

  const FrameModel changed = frame.copyWith(2, kChanged);

  // The expected map is the source's own map with two keys replaced, so a change to any other
  // field shows up. Assigning to an existing key keeps its place in the order.
  Json expected = frame.toJson();
  expected["stock_quantity"] = 2;
  expected["updated_at"] = "2024-04-01T08:05:30.250";
  QCOMPARE(changed.toJson(), expected);
  // copyWith must leave its source alone: the old frame still has 5 in stock.
  QCOMPARE(frame.stock_quantity, qint64(5));
}

void RecordWritingTest::shouldWriteATimeWithAZoneAsTheSameInstantInUtc_data() {
  QTest::addColumn<QDateTime>("moment");
  QTest::addColumn<QString>("written");

  const QDate day(2024, 3, 5);
  QTest::newRow("local time without an offset") << QDateTime(day, QTime(10, 20)) << "2024-03-05T10:20:00.000";
  QTest::newRow("UTC") << QDateTime(day, QTime(10, 20), Qt::UTC) << "2024-03-05T10:20:00.000Z";
  // The offset is 5 * 3600 + 1800 = 19800 seconds, or 5:30, and 15:50 less 5:30 is 10:20 UTC.
  QTest::newRow("offset east of UTC") << QDateTime(day, QTime(15, 50), Qt::OffsetFromUTC, 5 * 3600 + 1800)
                                      << "2024-03-05T10:20:00.000Z";
  // 22:00 at five hours west is 27:00 UTC, so the date has to move on to 6 March as well.
  QTest::newRow("offset back over midnight") << QDateTime(day, QTime(22, 0), Qt::OffsetFromUTC, -5 * 3600)
                                             << "2024-03-06T03:00:00.000Z";
}

void RecordWritingTest::shouldWriteATimeWithAZoneAsTheSameInstantInUtc() {
  QFETCH(QDateTime, moment);
  QFETCH(QString, written);

  // The moment goes in through copyWith, which puts it in updated_at; the stock of 1 plays no
  // part.
  const Json frame = FrameModel::empty().copyWith(1, moment).toJson();

  QCOMPARE(frame.at("updated_at"), Json(written.toStdString()));
}

// The expected maps leave out both dates, because those differ on each run and the test body
// erases them first.
void RecordWritingTest::shouldStartABlankRecordEmptyWithTheDatesNow_data() {
  QTest::addColumn<QString>("record");
  QTest::addColumn<Json>("written");

  // Prices and revenue are 0.0 while counts are 0; the text comparison tells them apart, so the
  // literals must keep that form.
  const Json blankFrame{{"id", ""},
                        {"user_id", ""},
                        {"brand", ""},
                        {"model_number", ""},
                        {"barcode", ""},
                        {"color", ""},
                        {"size", ""},
                        {"frame_type", ""},
                        {"shape", ""},
                        {"gender", ""},
                        {"purchase_price", 0.0},
                        {"selling_price", 0.0},
                        {"stock_quantity", 0},
                        {"min_stock_level", 0},
                        {"supplier_name", ""},
                        {"supplier_contact", ""},
                        {"description", ""},
                        {"total_sold", 0},
                        {"total_revenue", 0.0}};
  // There is no id key, since a lens leaves out an empty one, and the unset reals are null where a
  // frame has 0.0.
  const Json blankLens{{"user_id", ""},
                       {"barcode", ""},
                       {"sph", ""},
                       {"cyl", ""},
                       {"axis", nullptr},
                       {"add_power", nullptr},
                       {"type", ""},
                       {"coatings", Json::array()},
                       {"quantity", 0},
                       {"sold", 0},
                       {"supplier", ""},
                       {"brand", ""},
                       {"diameter", nullptr},
                       {"price", nullptr},
                       {"purchase_price", nullptr},
                       {"supplier_contact", ""},
                       {"va", ""}};
  // Replacing the value of an existing key does not move it, so the copy keeps the order the text
  // comparison needs.
  Json namedFrame = blankFrame;
  namedFrame["brand"] = "Oakley";
  Json powerLens = blankLens;
  powerLens["sph"] = "-1.00";

  QTest::newRow("empty frame") << "empty frame" << blankFrame;
  QTest::newRow("empty lens") << "empty lens" << blankLens;
  QTest::newRow("frame built without dates") << "frame built without dates" << namedFrame;
  QTest::newRow("lens built without dates") << "lens built without dates" << powerLens;
}

void RecordWritingTest::shouldStartABlankRecordEmptyWithTheDatesNow() {
  QFETCH(QString, record);
  QFETCH(Json, written);
  // Taken before the record is made, so that its stamps cannot be earlier than this.
  const QDateTime before = QDateTime::currentDateTime();

  Json map = writtenBlank(record);

  const QDateTime after = QDateTime::currentDateTime();
  for (const char* key : {"created_at", "updated_at"}) {
    // Written times and QDateTime both carry milliseconds, so the parsed date can be compared with
    // the two clock readings without any tolerance.
    const std::optional<QDateTime> date = IsoDateTime::parse(QString::fromStdString(map.at(key).get<std::string>()));
    // The key is passed as the message, so a failure tells which of the two dates was wrong.
    QVERIFY2(date && *date >= before && *date <= after, key);
    // What is left must match the expected map exactly, and that map has no dates.
    map.erase(key);
  }
  // Compared as text, so that 0 and 0.0 differ.
  QCOMPARE(dumped(map), dumped(written));
}

// The map writes "" for an absent text too, so only the fields can show that a blank lens holds
// empty texts.
void RecordWritingTest::shouldGiveTheBlankLensEmptyTextsRatherThanNone() {
  const LensModel blank = LensModel::empty();

  for (const std::optional<QString>& text : {blank.brand, blank.supplier_contact, blank.va}) {
    QCOMPARE(text, std::optional<QString>(QString()));
  }
  // The two dates must be the same instant; two separate readings of the clock could lie a
  // millisecond apart.
  QCOMPARE(blank.created_at, blank.updated_at);
}
