/*
 * Feeds small JSON rows to FrameModel::fromJson and LensModel::fromJson and checks what comes of
 * them. The large table goes through readAndWrite, which reads a row, writes the record back with
 * toJson and turns a failed reading into an empty optional, so rows that fail and rows that give a
 * value share one test body. The later tests look at the record's own fields where the written map
 * would hide a difference, such as absent against empty text. The dates without a zone depend on
 * the TZ value that must be set before the tests run.
 */
#include "record_reading_test.h"

#include <optional>

#include <QDateTime>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/models/lens_model.h"

namespace {

using Json = nlohmann::ordered_json;

// The backend map of the record read from `row`, or nothing when the reading failed.
std::optional<Json> readAndWrite(const QString& record, const Json& row) {
  // Text other than "frame" selects the lens, so a new table row has to spell this column exactly.
  if (record == QLatin1String("frame")) {
    const RecordRead<FrameModel> frame = FrameModel::fromJson(row);
    return frame.ok() ? std::optional<Json>(frame.value().toJson()) : std::nullopt;
  }
  const RecordRead<LensModel> lens = LensModel::fromJson(row);
  return lens.ok() ? std::optional<Json>(lens.value().toJson()) : std::nullopt;
}

// Marks a table row whose reading must fail. The column holds Json and has no empty state of its
// own, so this text takes that place and must stay different from every value a row really
// expects.
const Json kFails = "(the row fails)";

}  // namespace

// Each row names the input and the single written key to look at. For frame dates the two names
// differ: date_added comes out as created_at and last_updated as updated_at, while lens rows use
// one name on both sides.
void RecordReadingTest::shouldReadEachKindOfFieldLeniently_data() {
  QTest::addColumn<QString>("record");
  QTest::addColumn<Json>("row");
  QTest::addColumn<QString>("key");
  QTest::addColumn<Json>("written");

  // Text has to be a whole number as it stands: "7" gives 7, but "7.5" gives 0 and not 7. A JSON
  // real is cut instead, so 7.9 gives 7.
  QTest::newRow("whole number from text") << "frame" << Json{{"stock_quantity", "7"}} << "stock_quantity" << Json(7);
  QTest::newRow("decimal text is no whole number")
      << "frame" << Json{{"stock_quantity", "7.5"}} << "stock_quantity" << Json(0);
  QTest::newRow("real truncated") << "frame" << Json{{"stock_quantity", 7.9}} << "stock_quantity" << Json(7);
  // Rounding down would give -8 here; cutting the fraction gives -7.
  QTest::newRow("negative real truncated toward zero")
      << "frame" << Json{{"min_stock_level", -7.9}} << "min_stock_level" << Json(-7);
  QTest::newRow("flag is no number") << "frame" << Json{{"stock_quantity", true}} << "stock_quantity" << Json(0);
  // The 0x prefix is honoured: 1 * 16 + 10 = 26.
  QTest::newRow("hexadecimal text") << "frame" << Json{{"total_sold", "0x1A"}} << "total_sold" << Json(26);
  QTest::newRow("signed text with blanks") << "frame" << Json{{"total_sold", " -12 "}} << "total_sold" << Json(-12);
  // The number lies above 9223372036854775807, the largest signed 64-bit value. It counts as
  // unreadable and gives 0, not the nearest value that fits.
  QTest::newRow("text past 64 bits") << "frame" << Json{{"total_sold", "99999999999999999999"}} << "total_sold"
                                     << Json(0);
  QTest::newRow("lens quantity from text") << "lens" << Json{{"quantity", "12"}} << "quantity" << Json(12);
  QTest::newRow("lens sold from a real") << "lens" << Json{{"sold", 2.9}} << "sold" << Json(2);

  // Unreadable and absent reals of a frame both become 0.0, unlike the optional reals of a lens
  // below, which become null.
  QTest::newRow("real from text") << "frame" << Json{{"selling_price", "1500"}} << "selling_price" << Json(1500.0);
  QTest::newRow("real from letters") << "frame" << Json{{"selling_price", "abc"}} << "selling_price" << Json(0.0);
  QTest::newRow("absent real") << "frame" << Json::object() << "total_revenue" << Json(0.0);

  QTest::newRow("text from a whole number") << "frame" << Json{{"model_number", 12}} << "model_number" << Json("12");
  QTest::newRow("text from a real") << "frame" << Json{{"size", 1.5}} << "size" << Json("1.5");
  QTest::newRow("null text") << "frame" << Json{{"brand", nullptr}} << "brand" << Json("");

  // A time without a zone stays local and is written without a trailing Z, always with three
  // digits of milliseconds.
  QTest::newRow("date and time joined by a blank")
      << "frame" << Json{{"date_added", "2024-03-05 10:20:00"}} << "created_at" << Json("2024-03-05T10:20:00.000");
  QTest::newRow("date and time joined by T")
      << "frame" << Json{{"last_updated", "2024-03-05T10:20:00"}} << "updated_at" << Json("2024-03-05T10:20:00.000");
  QTest::newRow("date alone") << "frame" << Json{{"date_added", "2024-03-05"}} << "created_at"
                              << Json("2024-03-05T00:00:00.000");
  // The fraction is cut to milliseconds, .123456 to .123, and the Z survives.
  QTest::newRow("UTC with a fraction stays UTC") << "lens" << Json{{"created_at", "2024-03-05T10:20:00.123456Z"}}
                                                 << "created_at" << Json("2024-03-05T10:20:00.123Z");
  // 15:50 at five and a half hours east of UTC is 10:20 UTC, so the offset itself is not kept.
  QTest::newRow("offset becomes UTC") << "lens" << Json{{"updated_at", "2024-03-05 15:50:00+05:30"}} << "updated_at"
                                      << Json("2024-03-05T10:20:00.000Z");
  QTest::newRow("time without seconds")
      << "frame" << Json{{"date_added", "2024-03-05 10:20"}} << "created_at" << Json("2024-03-05T10:20:00.000");
  QTest::newRow("hour alone") << "lens" << Json{{"created_at", "2024-03-05T10"}} << "created_at"
                              << Json("2024-03-05T10:00:00.000");
  QTest::newRow("basic form without separators")
      << "lens" << Json{{"created_at", "20240305T102000Z"}} << "created_at" << Json("2024-03-05T10:20:00.000Z");
  // 05:20 at five hours west of UTC is again 10:20 UTC.
  QTest::newRow("negative offset without colon") << "frame" << Json{{"last_updated", "2024-03-05T05:20:00-0500"}}
                                                 << "updated_at" << Json("2024-03-05T10:20:00.000Z");
  // A date of the wrong JSON type fails the whole row. Text that is no date does not: it falls
  // back to the current time, as the next test shows.
  QTest::newRow("numeric date fails the row") << "frame" << Json{{"date_added", 20240305}} << "created_at" << kFails;
  QTest::newRow("map as a date fails the row")
      << "lens" << Json{{"updated_at", Json{{"seconds", 1}}}} << "updated_at" << kFails;

  // For optional reals, unreadable text and flags mean absent, written as null, so they cannot be
  // mistaken for a real 0.
  QTest::newRow("optional real from text") << "lens" << Json{{"axis", "90"}} << "axis" << Json(90.0);
  QTest::newRow("optional real from a whole number") << "lens" << Json{{"diameter", 65}} << "diameter" << Json(65.0);
  QTest::newRow("unreadable optional real") << "lens" << Json{{"axis", "x"}} << "axis" << Json(nullptr);
  QTest::newRow("optional real from a flag") << "lens" << Json{{"price", false}} << "price" << Json(nullptr);
  QTest::newRow("absent optional text") << "lens" << Json::object() << "brand" << Json("");
  QTest::newRow("optional text from a number") << "lens" << Json{{"va", 6}} << "va" << Json("6");

  // Entries that are not text are turned into text, so 5 becomes "5".
  QTest::newRow("coatings as a list") << "lens" << Json{{"coatings", Json::array({"ARC", 5})}} << "coatings"
                                      << Json::array({"ARC", "5"});
  QTest::newRow("coatings as JSON text") << "lens" << Json{{"coatings", R"(["ARC","Blue Cut"])"}} << "coatings"
                                         << Json::array({"ARC", "Blue Cut"});
  QTest::newRow("coatings as comma text")
      << "lens" << Json{{"coatings", "ARC, Blue Cut"}} << "coatings" << Json::array({"ARC", "Blue Cut"});
  // Pieces are trimmed but not dropped, so the blank between the commas stays as an empty coating
  // and the list keeps three entries.
  QTest::newRow("comma text keeps empty pieces")
      << "lens" << Json{{"coatings", "a, ,b"}} << "coatings" << Json::array({"a", "", "b"});
  // Text with neither a comma nor a JSON list in it gives an empty list, even if it reads like a
  // coating's name.
  QTest::newRow("lone name is no coating") << "lens" << Json{{"coatings", "Anti-Glare"}} << "coatings" << Json::array();
  QTest::newRow("null text is no coating") << "lens" << Json{{"coatings", "null"}} << "coatings" << Json::array();
  QTest::newRow("null is no coating") << "lens" << Json{{"coatings", nullptr}} << "coatings" << Json::array();
  QTest::newRow("number is no coating") << "lens" << Json{{"coatings", 5}} << "coatings" << Json::array();
}

void RecordReadingTest::shouldReadEachKindOfFieldLeniently() {
  QFETCH(QString, record);
  QFETCH(Json, row);
  QFETCH(QString, key);
  QFETCH(Json, written);

  const std::optional<Json> map = readAndWrite(record, row);

  // A map must exist exactly when the row does not expect kFails. A mismatch ends the test here,
  // before the key is looked up.
  QCOMPARE(map.has_value(), written != kFails);
  if (map) {
    // Compared as text, so that 7 and 7.0 differ.
    QCOMPARE(QString::fromStdString(map->at(key.toStdString()).dump()), QString::fromStdString(written.dump()));
  }
}

void RecordReadingTest::shouldStampTheCurrentTimeForAMissingOrUnreadableDate_data() {
  QTest::addColumn<Json>("row");
  // A frame reads its creation time from date_added only. created_at is the name it writes, so the
  // 2020 time given here must be ignored.
  QTest::newRow("only the written name") << Json{{"created_at", "2020-01-01 00:00:00"}};
  QTest::newRow("empty text") << Json{{"date_added", ""}};
  QTest::newRow("not a date") << Json{{"date_added", "yesterday"}};
  QTest::newRow("no such day") << Json{{"date_added", "2024-02-30"}};
  QTest::newRow("no such hour") << Json{{"date_added", "2024-03-05 25:00:00"}};
  QTest::newRow("dash only between year and month") << Json{{"date_added", "2024-0305"}};
  QTest::newRow("time without a date") << Json{{"date_added", "10:20:00"}};
  // Clocks in Berlin jump from 02:00 to 03:00 on that day, so 02:30 does not exist there. In a
  // zone without that jump the text would be a valid time and this row would fail.
  QTest::newRow("local time the clock skips") << Json{{"date_added", "2024-03-31 02:30:00"}};
}

void RecordReadingTest::shouldStampTheCurrentTimeForAMissingOrUnreadableDate() {
  QFETCH(Json, row);
  // The stamp cannot be known beforehand, so it is held between two readings of the clock, one
  // before and one after fromJson.
  const QDateTime before = QDateTime::currentDateTime();

  const RecordRead<FrameModel> frame = FrameModel::fromJson(row);

  QVERIFY(frame.ok());
  QVERIFY(frame.value().created_at >= before);
  QVERIFY(frame.value().created_at <= QDateTime::currentDateTime());
  QVERIFY(!frame.value().toJson().contains("date_added"));
}

// A given id wins over the row's, and an empty QString still counts as given: the row's 12 is used
// only when the argument is left out.
void RecordReadingTest::shouldPreferTheGivenLensIdEvenWhenEmpty() {
  const Json row{{"id", 12}};

  QCOMPARE(LensModel::fromJson(row).value().id, QStringLiteral("12"));
  QCOMPARE(LensModel::fromJson(row, QStringLiteral("L-7")).value().id, QStringLiteral("L-7"));
  QCOMPARE(LensModel::fromJson(row, QString()).value().id, QString());
}

// Compares the fields themselves, because the written map shows an absent brand and an empty one
// alike as "".
void RecordReadingTest::shouldLeaveAbsentOptionalLensFieldsAbsent() {
  // brand is null and the other keys are missing, so both ways of having no value are covered.
  const LensModel bare = LensModel::fromJson(Json{{"brand", nullptr}}).value();
  const LensModel blank =
      LensModel::fromJson(Json{{"brand", ""}, {"supplier_contact", ""}, {"va", ""}, {"price", 0}}).value();

  for (const std::optional<QString>& text : {bare.brand, bare.supplier_contact, bare.va}) {
    QVERIFY(!text.has_value());
  }
  for (const std::optional<double>& real : {bare.axis, bare.add_power, bare.diameter, bare.price, bare.purchase_price}) {
    QVERIFY(!real.has_value());
  }
  for (const std::optional<QString>& text : {blank.brand, blank.supplier_contact, blank.va}) {
    // QString treats null and empty text as equal, so what this proves is that the optional holds
    // a value.
    QCOMPARE(text, std::optional<QString>(QString()));
  }
  // A price of 0 is a price and must not be taken for an absent one.
  QCOMPARE(blank.price, std::optional<double>(0.0));
}
