// A batch of documents is written as one: each stored as given, with row ids in the order
// given, and none of them when one cannot be.

#include "json_qtest.h"
#include "list_store_fixture.h"

#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Scope = shop_backend::DocumentStore::Scope;

const Scope kFrames {ListStoreFixture::shop, "/api/inventory/frames"};
const Scope kLenses {ListStoreFixture::shop, "/api/inventory/lens"};
// A fixed time given to createAll lets the expected text of a stored document be written out in
// full.
const std::string kCreatedAt = "2026-03-04T05:06:07.000Z";

// What a document's text must keep: every character, the form of each number, the order of
// the members.
const std::vector<Json> kDocuments {
    {{"name", "Çağrı 漢字 😀 مرحبا"}},
    {{"note", "quote \" backslash \\ newline \n tab \t control \u0001 slash /"}},
    {{"price", 5.0}, {"quantity", 5}, {"cyl", -0.25}, {"big", 1e20}, {"text", "5.0"}},
    {{"z", 1}, {"a", {{"nested", Json::array({1, "two", nullptr, true})}}}, {"empty", Json::object()}},
    Json::object(),
};

// The time goes in last: ordered_json keeps members in the order they were added, so the
// comparison by text also demands "createdAt" behind the document's own members.
Json storedOf(const Json& fields)
{
    Json stored = fields;
    stored["createdAt"] = kCreatedAt;
    return stored;
}

} // namespace

class DocumentWritesTest : public QObject {
    Q_OBJECT

private slots:
    void shouldStoreEachDocumentAsGivenInTheOrderGiven()
    {
        ListStoreFixture store;
        // One more document for another collection goes in with the same call; its row id must
        // follow those of the frames.
        store.documents.createAll(kFrames, kDocuments, {{kLenses, {{"code", "L1"}}}}, kCreatedAt);

        const Json frames = store.documents.list(kFrames);
        QCOMPARE(frames.size(), kDocuments.size());
        std::int64_t previousId = 0;
        for (std::size_t i = 0; i < kDocuments.size(); ++i) {
            Json stored = frames.at(i);
            // Ids are texts of digits, compared as numbers because "10" sorts before "9" as text.
            const std::int64_t id = std::stoll(stored.at("_id").get<std::string>());
            QVERIFY(id > previousId);
            previousId = id;
            stored.erase("_id");
            // The texts are compared, not the values: 5 and 5.0 are equal as Json, but dump()
            // writes "5" and "5.0".
            QCOMPARE(stored.dump(), storedOf(kDocuments.at(i)).dump());
        }
        const Json lenses = store.documents.list(kLenses);
        QCOMPARE(lenses.size(), std::size_t(1));
        QVERIFY(std::stoll(lenses.at(0).at("_id").get<std::string>()) > previousId);
    }

    void shouldStoreNoneOfABatchWhenOneClashes()
    {
        ListStoreFixture store;
        store.documents.addUniqueIndex("frames_by_code", kFrames.collection, "json_extract(body, '$.code')");
        const Json kept = store.documents.create(kFrames, {{"code", "F2"}});

        // The clash sits in the middle on purpose: F1 would already be written when F2 fails, so
        // it has to be taken back, and F3 must not follow.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
            store.documents.createAll(kFrames, {{{"code", "F1"}}, {{"code", "F2"}}, {{"code", "F3"}}}));

        QCOMPARE(store.documents.list(kFrames), Json::array({kept}));
    }
};

ZZ_TEST_GUILESS_MAIN(document_writes_test, DocumentWritesTest)
#include "document_writes_test.moc"
