// What lets a staff member through a route their role alone does not open: a page of
// their record or a flag of their till policy, as stored at the time of the request.

#include "list_store_fixture.h"
#include "session.h"
#include "staff_rights.h"
#include "till_staff_store.h"
#include "token_store.h"

#include <QTest>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using shop_backend::StaffGrant;

const std::string kStaffId = "staff-1";
const StaffGrant kStockPage {StaffGrant::Kind::Page, "Stock Control"};
const StaffGrant kApprover {StaffGrant::Kind::PolicyFlag, "is_approver"};

// A shop with one account of the role "staff" that has neither a record nor a till policy, so a
// right found in a test comes from what that test stored.
struct StaffShop : ListStoreFixture {
    StaffShop()
        : tokens(*database, std::chrono::hours(1))
        , till(*database)
        , rights(*database, documents, accounts, tokens)
    {
        accounts.addUserIfMissing({kStaffId, shop, "staff@shop.test", "Staff", "staff", std::nullopt, false});
    }

    void storeRecord(const Json& record)
    {
        // The record is copied so that its id can be set to the account's: the rights are looked
        // up by that id, whatever the caller wrote.
        Json stored = record;
        stored["id"] = kStaffId;
        documents.create({shop, "/api/users"}, stored);
    }

    bool holds(const StaffGrant& grant)
    {
        // The session is written by hand instead of coming from a sign-in, and the right is asked
        // for with a single grant.
        return rights.holdsAny({kStaffId, shop, "staff", "token", false}, {grant});
    }

    // Members are built in the order they are declared, and rights is constructed with tokens, so
    // tokens has to stay above it.
    shop_backend::TokenStore tokens;
    shop_backend::TillStaffStore till;
    shop_backend::StaffRights rights;
};

} // namespace

// Each test builds its own StaffShop, stores a record or a policy through it and asks rights at
// once, so no state passes from one test to the next.
class StaffRightsTest : public QObject {
    Q_OBJECT

private slots:
    void pageGrantReadsTheRecordsSubscription_data()
    {
        QTest::addColumn<QString>("subscription");
        QTest::addColumn<bool>("granted");
        QTest::newRow("true") << "{\"permissions\": {\"Stock Control\": true}}" << true;
        // The text TRUE counts as a yes, but the text "1" further down does not, while the number
        // 1 does and 2 does not.
        QTest::newRow("TRUE as text") << "{\"permissions\": {\"Stock Control\": \"TRUE\"}}" << true;
        QTest::newRow("one") << "{\"permissions\": {\"Stock Control\": 1}}" << true;
        // Parsing this row gives a JSON string whose content is JSON again, so the subscription
        // has to be parsed a second time before its permissions can be read.
        QTest::newRow("stored as JSON text") << "\"{\\\"permissions\\\": {\\\"Stock Control\\\": true}}\"" << true;
        QTest::newRow("one as text") << "{\"permissions\": {\"Stock Control\": \"1\"}}" << false;
        QTest::newRow("false") << "{\"permissions\": {\"Stock Control\": false}}" << false;
        QTest::newRow("two") << "{\"permissions\": {\"Stock Control\": 2}}" << false;
        QTest::newRow("other page") << "{\"permissions\": {\"POS\": true}}" << false;
        // This parses to a plain string that is no JSON itself, and has to end in a refusal rather
        // than an error.
        QTest::newRow("text that is no JSON") << "\"{permissions\"" << false;
        QTest::newRow("permissions not an object") << "{\"permissions\": [\"Stock Control\"]}" << false;
    }

    void pageGrantReadsTheRecordsSubscription()
    {
        QFETCH(QString, subscription);
        QFETCH(bool, granted);
        StaffShop shop;
        shop.storeRecord({{"subscription", Json::parse(subscription.toStdString())}});
        QCOMPARE(shop.holds(kStockPage), granted);
    }

    void withoutARecordNoPageIsGranted()
    {
        StaffShop shop;
        // The account exists, yet a page is read from the record, and none is stored.
        QVERIFY(!shop.holds(kStockPage));
    }

    void policyFlagFollowsTheStoredPolicyAtOnce()
    {
        StaffShop shop;
        QVERIFY(!shop.holds(kApprover));
        shop.till.setPolicy(StaffShop::shop, kStaffId, {{"is_approver", 1}});
        QVERIFY(shop.holds(kApprover));
        // A flag of the till policy opens no page: the two kinds of grant are looked up apart.
        QVERIFY(!shop.holds(kStockPage));
        // The same rights object answers before and after each change, so an answer kept from an
        // earlier call would fail here.
        shop.till.setPolicy(StaffShop::shop, kStaffId, {{"is_approver", 0}});
        QVERIFY(!shop.holds(kApprover));
    }

    void anyOfSeveralGrantsLetsIn()
    {
        StaffShop shop;
        shop.storeRecord({{"subscription", {{"permissions", {{"Add Customer", true}}}}}});
        const shop_backend::Session caller {kStaffId, StaffShop::shop, "staff", "token", false};
        // The first grant is not held and the second is, so the search must go on after a miss.
        QVERIFY(shop.rights.holdsAny(caller, {kStockPage, {StaffGrant::Kind::Page, "Add Customer"}}));
        // An empty list lets nobody in; it does not mean that nothing is required.
        QVERIFY(!shop.rights.holdsAny(caller, {}));
    }
};

ZZ_TEST_GUILESS_MAIN(staff_rights_test, StaffRightsTest)
#include "staff_rights_test.moc"
