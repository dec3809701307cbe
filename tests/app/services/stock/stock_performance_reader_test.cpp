// The performance answer read straight from its text: every odd answer gives the records
// that reading its decoded tree gives, and what is no report is told apart.

#include <QtTest>

#include <string>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "plugins/json_depth.h"
#include "services/stock/stock_performance.h"
#include "services/stock/stock_performance_reader.h"
#include "test_entries.h"

namespace stock_performance_reader_test {

using Json = nlohmann::ordered_json;

// An absent figure becomes JSON null, so a reading that gives 0 where the other gives nothing does
// not compare equal.
template <class T>
Json orNull(const std::optional<T>& figure) {
  return figure ? Json(*figure) : Json();
}

// The time spec is written behind the moment, so two readings that print the same time but hold it
// as local, UTC or offset time still differ.
Json momentOf(const std::optional<QDateTime>& moment) {
  return moment ? Json(moment->toString(Qt::ISODateWithMs).toStdString() + " " + std::to_string(moment->timeSpec()))
                : Json();
}

Json rowOf(const PerfRow& row) {
  return {{"category", row.category.toStdString()}, {"name", row.name.toStdString()},
          {"linked", row.linked},                   {"units", row.units},
          {"value", orNull(row.value)},             {"cost", orNull(row.cost)},
          {"profit", orNull(row.profit)},           {"margin_pct", orNull(row.marginPct)},
          {"in_stock", orNull(row.inStock)},        {"last_sold", momentOf(row.lastSold)}};
}

Json totalsOf(const PerfTotals& totals) {
  return {{"units", totals.units},
          {"value", totals.value},
          {"cost", totals.cost},
          {"costed_value", totals.costedValue},
          {"profit", orNull(totals.profit)},
          {"margin_pct", orNull(totals.marginPct)},
          {"cost_coverage_pct", orNull(totals.costCoveragePct)},
          {"items", totals.items},
          {"pos_bills", totals.posBills},
          {"rx_orders", totals.rxOrders},
          {"rx_order_value", totals.rxOrderValue}};
}

// Every field of a report, so that two readings compare whole.
Json fieldsOf(const StockPerformance& report) {
  Json rows = Json::array();
  for (const PerfRow& row : report.rows) {
    rows.push_back(rowOf(row));
  }
  // Each category is written as a pair in an array rather than as an object member, so the order
  // of the categories is compared along with their totals.
  Json byCategory = Json::array();
  for (const auto& [key, totals] : report.byCategory.entries()) {
    byCategory.push_back({key.toStdString(), totalsOf(totals)});
  }
  Json trend = Json::array();
  for (const PerfTrendPoint& point : report.trend) {
    trend.push_back({point.bucket.toStdString(), point.value, orNull(point.profit), point.units});
  }
  return {{"basic", report.basic},
          {"rows", rows},
          {"totals", totalsOf(report.totals)},
          {"by_category", byCategory},
          {"trend", trend},
          {"best_by_value", report.bestByValue ? rowOf(*report.bestByValue) : Json()},
          {"best_by_units", report.bestByUnits ? rowOf(*report.bestByUnits) : Json()}};
}

// A row whose name nests `levels` arrays, inside the answer, its rows and the row.
QByteArray nestedName(int levels) {
  // The answer, its rows and the row add three levels around the arrays, so 509 arrays make a text
  // 512 levels deep and 510 make one of 513.
  return "{\"rows\":[{\"name\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}]}";
}

}  // namespace stock_performance_reader_test

// The slots come in pairs: Qt Test runs the slot ending in _data first, then calls its partner
// once for each row of that table, with QFETCH picking the columns by name. A new case therefore
// needs only a new row.
class StockPerformanceReaderTest : public QObject {
  Q_OBJECT

  using Json = nlohmann::ordered_json;

 private slots:
  void shouldReadWhatTheTreeReaderReads_data() {
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("no members") << QByteArray("{}");
    QTest::newRow("figures as texts, odd texts and NaN") << QByteArray(
        R"({"rows":[{"name":"Lens","units":"2","value":"12.50","cost":"12,50","profit":-3.7,"margin_pct":"NaN",)"
        R"("in_stock":"Infinity","linked":"true","last_sold":"2025-03-07T10:15:00Z","category":12}]})");
    // The object named inner sits in a list within the rows, one level too deep to be a row
    // itself, so the reader has to treat it as the tree reader does and not go by an opening brace
    // alone.
    QTest::newRow("rows that are no objects")
        << QByteArray(R"({"rows":[1,"x",null,[{"name":"inner"}],{"name":"kept"},true,{}]})");
    // Fields that hold lists or objects must be left at the right depth, or the fields after them
    // would be read as part of the nested value.
    QTest::newRow("containers inside a row") << QByteArray(
        R"({"rows":[{"name":{"first":"A","list":[1,2,{"b":null}]},"category":["x",1.5e3],"units":[3],)"
        R"("value":{"v":1},"linked":[true],"last_sold":["2025-03-07"]}]})");
    // Decoding leaves one value for a repeated name, so the rows and the totals read first must
    // give way as a whole, and the value 5 must give way to the null after it.
    QTest::newRow("names said twice: the last counts")
        << QByteArray(R"({"rows":[{"name":"first"}],"totals":{"value":1},)"
                      R"("rows":[{"name":"second","name":"last","value":5,"value":null}],"totals":{"value":2}})");
    QTest::newRow("rows that are an object")
        << QByteArray(R"({"rows":{"a":{"name":"x"}},"trend":[{"bucket":"2025-03"}]})");
    // The tree holds only the text, so a row already collected from the first list has to be
    // dropped when the name comes again.
    QTest::newRow("rows that are a text after real rows") << QByteArray(R"({"rows":[{"name":"gone"}],"rows":"none"})");
    // The second lenses must replace the first without disturbing the order of the categories,
    // which is compared too. The 1e19 lies beyond a signed 64-bit number, whose largest value is
    // about 9.22e18.
    QTest::newRow("odd summary members") << QByteArray(
        R"({"by_category":{"lenses":{"units":2},"frames":"none","lenses":{"units":5}},"best_by_value":{"name":"Lens"},)"
        R"("best_by_units":"Lens","trend":[{"bucket":"2025-03-07","value":150},{"value":1},7],)"
        R"("totals":{"profit":null,"pos_bills":"4.9","rx_orders":-3.7,"items":1e19,"margin_pct":"12.5"}})");
    // The record built from the object must not outlive the list that replaces it.
    QTest::newRow("a best row said twice, the last no object")
        << QByteArray(R"({"best_by_value":{"name":"Lens"},"best_by_value":[{"name":"Lens"}]})");
    // The names rows and name appear again inside members that are skipped, so a name counts only
    // at its own place in the answer.
    QTest::newRow("members the report does not read, deep inside") << QByteArray(
        R"({"extra":{"deep":[[[{"rows":[{"name":"no"}]}]]]},"rows":[{"name":"yes","key":"k","extra":[{"x":[1]}]}],)"
        R"("key":"k","offline":false})");
    // The JSON library keeps unsigned, signed and floating-point numbers apart, and these values
    // sit at the limits of each kind. The number with 23 digits fits no 64-bit integer and is
    // decoded as a double. The name and the category are numbers, so their written form must match
    // as well.
    QTest::newRow("numbers at the edges") << QByteArray(
        R"({"rows":[{"units":18446744073709551615,"value":9223372036854775807,"cost":-9223372036854775808,)"
        R"("profit":1e300,"margin_pct":-0.0,"in_stock":12345678901234567890123,"name":3.0,"category":1E2}]})");
    QTest::newRow("escapes and letters beyond ASCII")
        << QByteArray::fromStdString(
               Json{{"rows", {{{"name", "Lunettes \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \"quoted\"\n\\"},
                               {"category", "contact_lenses"}}}}}
                   .dump(-1, ' ', true));
    QTest::newRow("dates in each form") << QByteArray(
        R"({"rows":[{"last_sold":"2025-03-07"},{"last_sold":"2025-03-07 10:15"},{"last_sold":"20250307T101500"},)"
        R"({"last_sold":"2025-03-07T10:15:00.123+02:00"},{"last_sold":"not a date"},{"last_sold":20250307},)"
        R"({"last_sold":null},{"last_sold":"2025-02-30"}]})");
    QTest::newRow("blanks around everything")
        << QByteArray(" \n{ \"rows\" : [ { \"name\" : \"Lens\" , \"units\" : 2 } ] , \"totals\" : { } }\t ");
    QTest::newRow("as deep as an answer may be") << stock_performance_reader_test::nestedName(509);
  }

  void shouldReadWhatTheTreeReaderReads() {
    QFETCH(QByteArray, text);
    const Json tree = plugins::parseOutsideJson(text.toStdString());
    // A row whose text does not decode to an object would make the comparison below pointless, so
    // it fails here first.
    QVERIFY(tree.is_object());
    StockPerformanceReader reader;

    QCOMPARE(reader.read(text), JsonTextKind::Object);
    QVERIFY(!reader.saidOffline());
    // The expected report is never spelled out: the tree reader sets it, and a change to
    // StockPerformance::fromJson has to be followed in the streamed reading.
    QCOMPARE(stock_performance_reader_test::fieldsOf(reader.take()),
             stock_performance_reader_test::fieldsOf(StockPerformance::fromJson(tree)));
  }

  // What is no report: told apart as the REST client tells decoded answers apart.
  void shouldTellWhatIsNoReport_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<JsonTextKind>("kind");

    QTest::newRow("a list") << QByteArray(R"([{"rows":[]}])") << JsonTextKind::OtherValue;
    QTest::newRow("a text") << QByteArray(R"("rows")") << JsonTextKind::OtherValue;
    QTest::newRow("a number") << QByteArray("12") << JsonTextKind::OtherValue;
    QTest::newRow("null") << QByteArray("null") << JsonTextKind::Null;
    QTest::newRow("nothing") << QByteArray("") << JsonTextKind::NotJson;
    // A row has already begun when the text ends, so this case also checks that a half-read report
    // is thrown away.
    QTest::newRow("cut short") << QByteArray(R"({"rows":[{"name":"Lens")") << JsonTextKind::NotJson;
    // A complete object followed by another is refused, while mere blanks after the object are
    // accepted in the table above.
    QTest::newRow("more after the answer") << QByteArray(R"({"rows":[]} {})") << JsonTextKind::NotJson;
    QTest::newRow("a proxy's page") << QByteArray("<html>busy</html>") << JsonTextKind::NotJson;
    // The largest double is about 1.8e308, so 1e400 is refused as a whole text instead of being
    // read as infinity.
    QTest::newRow("a number beyond a double") << QByteArray(R"({"rows":[{"units":1e400}]})") << JsonTextKind::NotJson;
    QTest::newRow("a text that is not UTF-8")
        << QByteArray("{\"rows\":[{\"name\":\"\xFF\"}]}") << JsonTextKind::NotJson;
    QTest::newRow("deeper than an answer may be") << stock_performance_reader_test::nestedName(510)
                                                  << JsonTextKind::NotJson;
  }

  void shouldTellWhatIsNoReport() {
    QFETCH(QByteArray, text);
    QFETCH(JsonTextKind, kind);
    StockPerformanceReader reader;
    // The same reader first takes in a good report, so that anything it carries over into the next
    // reading shows up in the last check.
    QCOMPARE(reader.read(R"({"rows":[{"name":"earlier"}]})"), JsonTextKind::Object);

    QCOMPARE(reader.read(text), kind);
    // The tree parser must refuse exactly the texts reported as NotJson. Null, lists and single
    // values do decode, and are told apart only by their kind.
    QCOMPARE(plugins::parseOutsideJson(text.toStdString()).is_discarded(), kind == JsonTextKind::NotJson);
    // Nothing of the text read before stays.
    QVERIFY(reader.take().rows.empty());
  }

  void shouldTellTheOfflineAcknowledgement_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("offline");

    QTest::newRow("the acknowledgement")
        << QByteArray(R"({"data":[],"success":true,"offline":true,"message":"Operating in offline mode"})") << true;
    QTest::newRow("one for true") << QByteArray(R"({"offline":1})") << false;
    QTest::newRow("the text true") << QByteArray(R"({"offline":"true"})") << false;
    // As with the other members, the last value said is the one that counts.
    QTest::newRow("said twice, false last") << QByteArray(R"({"offline":true,"offline":false})") << false;
    // Only a member of the answer itself counts, not one of the same name in a row.
    QTest::newRow("inside a row") << QByteArray(R"({"rows":[{"offline":true}]})") << false;
  }

  void shouldTellTheOfflineAcknowledgement() {
    QFETCH(QByteArray, text);
    QFETCH(bool, offline);
    StockPerformanceReader reader;

    // An acknowledgement is an Object like any report, so the kind alone does not reveal it and a
    // caller has to ask saidOffline as well.
    QCOMPARE(reader.read(text), JsonTextKind::Object);
    QCOMPARE(reader.saidOffline(), offline);
  }
};

ZZ_TEST_APPLESS_MAIN(stock_performance_reader_test, StockPerformanceReaderTest)
#include "stock_performance_reader_test.moc"
