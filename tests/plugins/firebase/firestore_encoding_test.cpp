/*
 * Checks the JSON that Firestore values and commit writes turn into. A table of plain and typed
 * pairs goes through FirestoreValueCodec in both directions. The other tests build a
 * FirestoreWrite from a document and inspect the fields, update mask, transforms and precondition
 * in its toJson() answer, or call quoteSegment() directly.
 */
#include "firestore_encoding_test.h"

#include <QTest>

#include "firestore_value_codec.h"
#include "firestore_write.h"
#include "json_qtest.h"

using Json = nlohmann::ordered_json;
using plugins::FirestoreValueCodec;
using plugins::FirestoreWrite;


void FirestoreEncodingTest::shouldEncodeEachTypeAsFirestoreDoes_data() {
  QTest::addColumn<Json>("value");
  QTest::addColumn<Json>("typed");
  QTest::newRow("text") << Json("Zelvano") << Json{{"stringValue", "Zelvano"}};
  // This is 2^53 + 1, which a double cannot hold: it would come back as 9007199254740992. Carried
  // as text, every digit survives.
  QTest::newRow("integer as text") << Json(9007199254740993) << Json{{"integerValue", "9007199254740993"}};
  QTest::newRow("negative integer") << Json(-4) << Json{{"integerValue", "-4"}};
  QTest::newRow("whole double stays double") << Json(5.0) << Json{{"doubleValue", 5.0}};
  QTest::newRow("double") << Json(1.1) << Json{{"doubleValue", 1.1}};
  QTest::newRow("boolean") << Json(false) << Json{{"booleanValue", false}};
  QTest::newRow("null") << Json(nullptr) << Json{{"nullValue", nullptr}};
  QTest::newRow("timestamp") << Json{{"__timestamp", "2026-01-02T03:04:05.678Z"}}
                             << Json{{"timestampValue", "2026-01-02T03:04:05.678Z"}};
  QTest::newRow("array") << Json::array({1, "a"})
                         << Json{{"arrayValue", {{"values", {{{"integerValue", "1"}}, {{"stringValue", "a"}}}}}}};
  QTest::newRow("empty array") << Json::array() << Json{{"arrayValue", {{"values", Json::array()}}}};
  // `b` stands before `a` on purpose: ordered_json keeps insertion order, so sorting the keys
  // would show.
  QTest::newRow("map") << Json{{"b", true}, {"a", {{"n", nullptr}}}}
                       << Json{{"mapValue",
                                {{"fields",
                                  {{"b", {{"booleanValue", true}}},
                                   {"a", {{"mapValue", {{"fields", {{"n", {{"nullValue", nullptr}}}}}}}}}}}}}};
}

void FirestoreEncodingTest::shouldEncodeEachTypeAsFirestoreDoes() {
  QFETCH(Json, value);
  QFETCH(Json, typed);
  QCOMPARE(FirestoreValueCodec::encodeValue(value), typed);
  const Json decoded = FirestoreValueCodec::decodeValue(typed);
  QCOMPARE(decoded, value);
  // nlohmann::json treats 5 and 5.0 as equal, so only the type tells whether a double came back as
  // a double.
  QCOMPARE(decoded.type(), value.type());
}

void FirestoreEncodingTest::shouldLeaveServerTimestampsToTransforms() {
  const Json data = {{"email", "o@shop.test"}, {"createdAt", {{"__serverTimestamp", true}}}};
  const Json write = FirestoreWrite("projects/p/databases/(default)/documents/users/u", data,
                                    FirestoreWrite::Mode::Replace)
                         .toJson();
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at commas
  // inside the braces.
  QCOMPARE(write["update"]["fields"], (Json{{"email", {{"stringValue", "o@shop.test"}}}}));
  QCOMPARE(write["updateTransforms"],
           (Json::array({{{"fieldPath", "createdAt"}, {"setToServerValue", "REQUEST_TIME"}}})));
  // Without a mask the write replaces the whole document, and without a precondition it may also
  // create it.
  QVERIFY(!write.contains("updateMask"));
  QVERIFY(!write.contains("currentDocument"));
}

void FirestoreEncodingTest::shouldMaskLeafFieldsWhenMerging() {
  const Json data = {{"version", 1.1},
                     {"shop", {{"name", "A"}, {"seen", {{"__serverTimestamp", true}}}}},
                     {"lastSignedIn", {{"__serverTimestamp", true}}}};
  const Json write = FirestoreWrite("n/documents/users/u", data, FirestoreWrite::Mode::Merge).toJson();
  // The mask names `shop.name`, not `shop`, so other keys of the stored map survive. The timestamp
  // paths stay out: Firestore deletes a masked field that has no value in the write.
  QCOMPARE(write["updateMask"]["fieldPaths"], (Json::array({"version", "shop.name"})));
  QCOMPARE(write["updateTransforms"].size(), 2u);
  QCOMPARE(write["updateTransforms"][0]["fieldPath"], Json("shop.seen"));
  QCOMPARE(write["updateTransforms"][1]["fieldPath"], Json("lastSignedIn"));
}

void FirestoreEncodingTest::shouldMaskTopLevelFieldsAndRequireTheDocumentWhenUpdating() {
  const Json data = {{"shop", {{"name", "A"}}}, {"currency", "$"}};
  const Json write = FirestoreWrite("n/documents/users/u", data, FirestoreWrite::Mode::Update).toJson();
  // Unlike a merge, the mask stops at `shop`, so the given map replaces the stored one whole.
  QCOMPARE(write["updateMask"]["fieldPaths"], (Json::array({"shop", "currency"})));
  QCOMPARE(write["currentDocument"], (Json{{"exists", true}}));
}

void FirestoreEncodingTest::shouldQuoteFieldNamesThatAreNotPlain() {
  QCOMPARE(FirestoreWrite::quoteSegment("shop_name"), std::string("shop_name"));
  // A bare dot separates path segments, so without the backticks this would mean field `b` inside
  // `a`.
  QCOMPARE(FirestoreWrite::quoteSegment("a.b"), std::string("`a.b`"));
  QCOMPARE(FirestoreWrite::quoteSegment("1st"), std::string("`1st`"));
  // A backtick within the name gets a backslash, or it would end the quoted segment early.
  QCOMPARE(FirestoreWrite::quoteSegment("back`tick"), std::string("`back\\`tick`"));
}
