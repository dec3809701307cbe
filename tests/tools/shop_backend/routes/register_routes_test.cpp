// The register's reads of a shop's orders and repair jobs: every filter as fixed SQL,
// sort keys and choices from allow-lists, the search's wildcards taken as typed, the
// shop from the token; status changes merged; deletion refused to staff.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QDate>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Values = QList<std::pair<QString, QString>>;

const QString kRepairs = QStringLiteral("/api/repairing");

// The date of the machine's local calendar, so filters for today assume that the backend runs in
// the same zone.
QString today(const char* format) { return QDate::currentDate().toString(QString::fromLatin1(format)); }

// Added in this order, the last the newest.
std::vector<Json> orders()
{
    // The values are chosen to meet the filter rows below: two spellings of completed under
    // different members, balances of 0, 50, 20 and 0, and two records without a fulfillment mode.
    // "Dmitri 1000" is there so that "0%" read as a wildcard would find one record too many.
    // Changing a value here changes the expected names there.
    return {
        {{"name", "Amira 100%"}, {"contact_number", "0300 111"}, {"gender", "Female"}, {"status", "Delivered "},
            {"balance", 0}, {"dob", "1990-" + today("MM-dd").toStdString()}, {"fulfillment_mode", "Delivery"}},
        {{"name", "Bilal_Ahmed"}, {"whatsapp_number", "92333"}, {"gender", "Male"}, {"order_status", "Done"},
            {"balance", 50}, {"dob", "1985-02-29"}},
        {{"name", "Chloe Martin"}, {"gender", "Female"}, {"status", "Canceled"}, {"balance", 20},
            {"fulfillment_mode", "Self-Collection"}},
        {{"name", "Dmitri 1000"}, {"gender", "Other"}, {"status", "pending"}, {"balance", 0},
            {"eye_data", {{"RIGHT EYE SPH", "-1.00"}}}},
    };
}

} // namespace

// Each test goes through HTTP calls to one backend that lives for the whole run. Its records are
// replaced before each test function and each data row, so a row can add or delete records without
// regard to the others.
class RegisterRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first init(). The staff and admin tokens are made here and used
        // after later resets, so the tests rely on the backend's reset() leaving tokens valid.
        shops_ = std::make_unique<ShopCalls>();
        staffToken_ = shops_->backend.createToken("sam", "shop-a", "staff");
        adminToken_ = shops_->backend.createToken("ali", "shop-a", "admin");
    }

    // Qt Test calls this before every data row, and skips the row's test function when a check in
    // here fails.
    void init()
    {
        // Must come before the records are added; otherwise each row would add four more orders
        // and the exact lists and totals below would fail.
        shops_->backend.reset();
        for (const Json& order : orders())
            QVERIFY(!shops_->created(shops_->ownToken, kOrders, order).isEmpty());
        // A record of another shop that matches a search for "Amira". If shops were not kept
        // apart, it would appear in the expected lists and raise their totals.
        QVERIFY(!shops_->created(shops_->otherToken, kOrders, {{"name", "Amira of another shop"}}).isEmpty());
    }

    // This is the pointer's own reset(), which destroys the backend; the one in init() empties it
    // and keeps it running.
    void cleanupTestCase() { shops_.reset(); }

    // Each row gives the values that differ from the test's base query and the names expected, in
    // page order. The column names must match those fetched in the test.
    void shouldNarrowThePageByEachFilter_data()
    {
        QTest::addColumn<Values>("query");
        QTest::addColumn<QStringList>("names");

        // The names run from A to D in the order of creation, so this one list is both newest
        // first and names descending, and serves both rows.
        const QStringList everyone {"Dmitri 1000", "Chloe Martin", "Bilal_Ahmed", "Amira 100%"};
        QTest::newRow("nothing: the newest first") << Values {} << everyone;
        QTest::newRow("a name in any case") << Values {{"q", "CHLOE"}} << QStringList {"Chloe Martin"};
        QTest::newRow("a contact number") << Values {{"q", "0300"}} << QStringList {"Amira 100%"};
        QTest::newRow("a WhatsApp number") << Values {{"q", "9233"}} << QStringList {"Bilal_Ahmed"};
        QTest::newRow("a percent sign is a percent sign") << Values {{"q", "0%"}} << QStringList {"Amira 100%"};
        QTest::newRow("an underscore is an underscore") << Values {{"q", "l_a"}} << QStringList {"Bilal_Ahmed"};
        QTest::newRow("a quote is only text") << Values {{"q", "' OR '1'='1"}} << QStringList {};
        // "Chloe Martin" ends with the word searched for, yet must not be found: the control
        // character after it belongs to no member. A search text that joined the members with that
        // character would match here.
        QTest::newRow("a needle running on past a member is in none")
            << Values {{"q", QStringLiteral("martin\x1f")}} << QStringList {};
        // "Done" comes from order_status and "Delivered ", with its trailing blank, from status;
        // both count as completed.
        QTest::newRow("completed in every spelling")
            << Values {{"status", "completed"}} << QStringList {"Bilal_Ahmed", "Amira 100%"};
        QTest::newRow("cancelled as written once") << Values {{"status", "cancelled"}} << QStringList {"Chloe Martin"};
        QTest::newRow("a gender") << Values {{"gender", "Female"}} << QStringList {"Chloe Martin", "Amira 100%"};
        QTest::newRow("delivery") << Values {{"fulfillment", "Delivery"}} << QStringList {"Amira 100%"};
        // Bilal and Dmitri have no fulfillment_mode, and a missing mode counts as collection.
        QTest::newRow("collection, also without a mode")
            << Values {{"fulfillment", "Self-Collection"}} << QStringList {"Dmitri 1000", "Chloe Martin", "Bilal_Ahmed"};
        QTest::newRow("birthdays today") << Values {{"birthday", "today"}} << QStringList {"Amira 100%"};
        QTest::newRow("birthdays this month") << Values {{"birthday", "this_month"}} << QStringList {"Amira 100%"};
        // Bilal's dob is 1985-02-29, a day that year did not have, so the filter has to compare
        // month and day as written and not parse a calendar date.
        QTest::newRow("birthdays on a day") << Values {{"birthday", "02-29"}} << QStringList {"Bilal_Ahmed"};
        QTest::newRow("owing") << Values {{"balance", "Remaining Balance > 0"}}
                               << QStringList {"Chloe Martin", "Bilal_Ahmed"};
        QTest::newRow("cleared") << Values {{"balance", "Fully Cleared (Zero Balance)"}}
                                 << QStringList {"Dmitri 1000", "Amira 100%"};
        // The same day at both ends still finds every order, so both bounds include their day.
        QTest::newRow("made today") << Values {{"dateFrom", today("yyyy-MM-dd")}, {"dateTo", today("yyyy-MM-dd")}}
                                    << everyone;
        QTest::newRow("made from tomorrow")
            << Values {{"dateFrom", QDate::currentDate().addDays(1).toString("yyyy-MM-dd")}} << QStringList {};
        QTest::newRow("made until yesterday")
            << Values {{"dateTo", QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")}} << QStringList {};
        QTest::newRow("names descending") << Values {{"sortBy", "name"}, {"sortDir", "DESC"}} << everyone;
        // Amira and Dmitri both owe 0; the older record comes first when ascending.
        QTest::newRow("balances ascending, ties by age")
            << Values {{"sortBy", "balance"}, {"sortDir", "ASC"}}
            << QStringList {"Amira 100%", "Dmitri 1000", "Chloe Martin", "Bilal_Ahmed"};
        // Records 3 and 4 of the newest-first list. The total would be 4 and not the two names
        // listed, which is why the test leaves it unchecked for this row.
        QTest::newRow("the second page of two") << Values {{"page", "2"}, {"limit", "2"}}
                                                << QStringList {"Bilal_Ahmed", "Amira 100%"};
    }

    void shouldNarrowThePageByEachFilter()
    {
        QFETCH(Values, query);
        QFETCH(QStringList, names);

        Values values {{"user_id", "shop-a"}, {"sortBy", "created_at"}, {"sortDir", "DESC"}};
        for (const auto& [key, value] : query) {
            // A row's value replaces the base value of the same key, so sortBy is not sent twice,
            // once as created_at and once as name. Capturing a structured binding in a lambda
            // needs C++20.
            values.removeIf([&key](const auto& pair) { return pair.first == key; });
            values.append({key, value});
        }
        const HttpReply reply = list(shops_->ownToken, kOrders, values);

        QCOMPARE(reply.status, 200);
        QCOMPARE(ShopCalls::namesOf(reply.json()["data"]), names);
        // The total counts the matches of the whole filter, not the page. For rows without the
        // limit of 2 all matches fit on one page, so it equals the number of names.
        if (!query.contains({"limit", "2"}))
            QCOMPARE(reply.json()["total"], Json(names.size()));
    }

    // A due date without a zone is a day of the shop's calendar as written; one with "Z" or
    // an offset is an instant, whose day is taken in UTC.
    void shouldFindTheRecordsDueOnADay_data()
    {
        QTest::addColumn<Json>("dueDate");
        QTest::addColumn<bool>("due");
        QTest::newRow("today, no zone, evening") << Json("2026-12-15T18:00:00") << true;
        QTest::newRow("today, blank between") << Json("2026-12-15 09:30:00") << true;
        QTest::newRow("today, date alone") << Json("2026-12-15") << true;
        QTest::newRow("today in UTC") << Json("2026-12-15T23:30:00.000Z") << true;
        // 23:30 at two hours behind UTC is 01:30 UTC on the 15th, so this counts as due although
        // the text says the 14th.
        QTest::newRow("today in UTC, behind it") << Json("2026-12-14T23:30:00-02:00") << true;
        // 01:00 at five hours ahead of UTC is 20:00 UTC on the 14th, so this is not due although
        // the text says the 15th.
        QTest::newRow("yesterday in UTC, ahead of it") << Json("2026-12-15T01:00:00+05:00") << false;
        QTest::newRow("yesterday") << Json("2026-12-14T18:00:00") << false;
        // Text that is no date is still accepted when the record is stored; it just matches no
        // day. The same holds for the null in the next row.
        QTest::newRow("not a date") << Json("next Friday") << false;
        QTest::newRow("none") << Json() << false;
    }

    void shouldFindTheRecordsDueOnADay()
    {
        QFETCH(Json, dueDate);
        QFETCH(bool, due);
        // The orders from init() have no due date, so the list holds the record added here or
        // nothing.
        for (const QString& path : {kOrders, kRepairs}) {
            QVERIFY(!shops_->created(shops_->ownToken, path, {{"name", "Due"}, {"due_date", dueDate}}).isEmpty());
            const HttpReply reply = list(shops_->ownToken, path, {{"user_id", "shop-a"}, {"dueOn", "2026-12-15"}});
            QCOMPARE(reply.status, 200);
            QCOMPARE(ShopCalls::namesOf(reply.json()["data"]), due ? QStringList {"Due"} : QStringList {});
        }
    }

    void shouldRefuseWhatIsNotOnItsLists_data()
    {
        QTest::addColumn<Values>("query");
        QTest::addColumn<int>("status");

        QTest::newRow("a sort key of SQL") << Values {{"sortBy", "name; DROP TABLE documents"}} << 400;
        // The sort key is created_at; the camel-case spelling is refused like any other unknown
        // key.
        QTest::newRow("a stored member that is no sort key") << Values {{"sortBy", "createdAt"}} << 400;
        QTest::newRow("a direction of SQL") << Values {{"sortDir", "DESC, id"}} << 400;
        QTest::newRow("a balance choice of its own") << Values {{"balance", "> 0"}} << 400;
        QTest::newRow("a birthday that is no day") << Values {{"birthday", "tomorrow"}} << 400;
        QTest::newRow("a date that is no date") << Values {{"dateFrom", "2024-6-1"}} << 400;
        // "today" is a choice of the birthday filter only; a due day has to be written as a date.
        QTest::newRow("a due day that is no date") << Values {{"dueOn", "today"}} << 400;
        QTest::newRow("a page of 0") << Values {{"page", "0"}} << 400;
        // The shop comes from the token. A user_id that names a different one is refused with 403,
        // while the malformed values above give 400.
        QTest::newRow("another shop") << Values {{"user_id", "shop-b"}} << 403;
        // The counterpart to the refusals: the direction is matched without regard to case, so a
        // query with an accepted value gets through.
        QTest::newRow("a direction in lower case") << Values {{"sortDir", "asc"}} << 200;
    }

    void shouldRefuseWhatIsNotOnItsLists()
    {
        QFETCH(Values, query);
        QFETCH(int, status);
        // Sends the row's values alone, without the base query, so the last row also shows that
        // user_id may be left out.
        for (const QString& path : {kOrders, kRepairs})
            QCOMPARE(list(shops_->ownToken, path, query).status, status);
    }

    void shouldAnswerRecordsWithTheirIdsAndCreationTimes()
    {
        const Json reply = list(shops_->ownToken, kOrders, {{"q", "Dmitri"}}).json();
        // Refers into `reply`, which has to stay alive as long as `record` is used.
        const Json& record = reply["data"][0];
        QVERIFY(record["id"].is_string());
        // The text has no zone, so Qt reads it as local time. Compared with the current local
        // time, a created_at left in UTC would be hours off wherever local time is not UTC.
        const QDateTime created
            = QDateTime::fromString(QString::fromStdString(record["created_at"].get<std::string>()), "yyyy-MM-dd HH:mm:ss");
        QVERIFY(created.isValid());
        QVERIFY(qAbs(created.secsTo(QDateTime::currentDateTime())) < 60);
        // The order was sent with an eye_data object, but the answer holds it as JSON text.
        // Json(R"(...)") makes a string value and does not parse it, so this compares text with
        // text.
        QCOMPARE(record["eye_data"], Json(R"({"RIGHT EYE SPH":"-1.00"})"));
    }

    void shouldMergeAStatusChange_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::newRow("an order") << kOrders;
        QTest::newRow("a repair job") << kRepairs;
    }

    void shouldMergeAStatusChange()
    {
        QFETCH(QString, collection);
        const QString id = shops_->created(shops_->ownToken, collection, {{"name", "Esra Kaya"}, {"balance", 30}});
        // Leaves out the name on purpose: if the change replaced the record instead of merging
        // into it, the name check below would fail.
        const Json change {{"user_id", "shop-a"}, {"status", "completed"}, {"balance", 0}};

        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", collection + "/" + id, change).status, 200);
        // Another shop's token gets 404, as if the record did not exist; the own token with a
        // foreign user_id gets 403. The checks below then show that neither call changed the
        // record.
        QCOMPARE(shops_->callAs(shops_->otherToken, "PUT", collection + "/" + id, {{"status", "cancelled"}}).status, 404);
        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", collection + "/" + id, {{"user_id", "shop-b"}}).status, 403);

        // A repair job is answered as the record itself.
        const Json answer = shops_->callAs(shops_->ownToken, "GET", collection + "/" + id).json();
        // An order's record sits under "data", so the two kinds are unwrapped differently before
        // the shared checks.
        const Json stored = collection == kRepairs ? answer : answer["data"];
        QCOMPARE(stored["name"], Json("Esra Kaya"));
        QCOMPARE(stored["status"], Json("completed"));
        QCOMPARE(stored["balance"], Json(0));
    }

    // Orders and repair jobs as one list, paged by the backend: every page holds its share
    // of the one order, each record once; on an equal key the order comes first.
    void shouldPageOrdersAndRepairsAsOneList_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QStringList>("expected");
        // Four orders from init() and three repair jobs. "Chloe Martin" exists in both kinds to
        // test the tie.
        QTest::newRow("names ascending")
            << "ASC"
            << QStringList {"order Amira 100%", "repairing Anwar", "order Bilal_Ahmed", "order Chloe Martin",
                   "repairing Chloe Martin", "order Dmitri 1000", "repairing Zara"};
        // Not the exact reverse of the list above: the order of "Chloe Martin" comes before the
        // repair job in this direction too.
        QTest::newRow("names descending")
            << "DESC"
            << QStringList {"repairing Zara", "order Dmitri 1000", "order Chloe Martin", "repairing Chloe Martin",
                   "order Bilal_Ahmed", "repairing Anwar", "order Amira 100%"};
    }

    void shouldPageOrdersAndRepairsAsOneList()
    {
        QFETCH(QString, direction);
        QFETCH(QStringList, expected);
        for (const char* name : {"Zara", "Chloe Martin", "Anwar"})
            QVERIFY(!shops_->created(shops_->ownToken, kRepairs, {{"name", name}}).isEmpty());

        QStringList listed;
        // Seven records in pages of three: 3, 3 and 1. The pages are joined and compared as one
        // list, so a record repeated or lost at a page border shows up.
        for (const char* page : {"1", "2", "3"}) {
            const HttpReply reply = list(shops_->ownToken, "/api/register",
                {{"user_id", "shop-a"}, {"sortBy", "name"}, {"sortDir", direction}, {"page", page}, {"limit", "3"}});
            QCOMPARE(reply.status, 200);
            const Json answer = reply.json();
            QCOMPARE(answer["total"], Json(7));
            for (const Json& row : answer["data"]) {
                const bool order = row["kind"] == "prescriptions";
                QVERIFY(order || row["kind"] == "repairing");
                QVERIFY(row["record"]["id"].is_string());
                listed << QString(order ? "order " : "repairing ")
                        + QString::fromStdString(row["record"]["name"].get<std::string>());
            }
        }
        QCOMPARE(listed, expected);
        // The combined path is held to the same shop check and the same list of sort keys as the
        // single ones.
        QCOMPARE(list(shops_->ownToken, "/api/register", {{"user_id", "shop-b"}}).status, 403);
        QCOMPARE(list(shops_->ownToken, "/api/register", {{"sortBy", "name; --"}}).status, 400);
    }

    // Every order the combined list takes, both ways, over records of both kinds sharing
    // keys, searched or not: pages of two hold each record once, in the whole list's order.
    void shouldPageEveryOrderOfBothKindsWithoutRepeats_data()
    {
        QTest::addColumn<QString>("sortBy");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("total");
        // 7 keys by 2 directions, each plain and searched, make 28 rows. "AR" finds the order and
        // the job of "Chloe Martin" and the job of "Anwar", hence 3; at two letters it is shorter
        // than a trigram.
        for (const char* sortBy : {"created_at", "date", "name", "whatsapp_number", "serial", "balance", "status"}) {
            for (const char* direction : {"ASC", "DESC"}) {
                QTest::addRow("%s %s", sortBy, direction) << sortBy << direction << QString() << 7;
                QTest::addRow("%s %s, searched", sortBy, direction) << sortBy << direction << "AR" << 3;
            }
        }
    }

    void shouldPageEveryOrderOfBothKindsWithoutRepeats()
    {
        QFETCH(QString, sortBy);
        QFETCH(QString, direction);
        QFETCH(QString, search);
        QFETCH(int, total);
        // The first two jobs repeat an order's name and balance, and their statuses mean the same
        // in other spellings, so most sort keys tie across the kinds. Anwar has a serial but no
        // balance or status, which puts absent keys into the sort as well.
        for (const Json& repair : {Json {{"name", "Chloe Martin"}, {"balance", 20}, {"status", "cancelled"}},
                 Json {{"name", "Bilal_Ahmed"}, {"whatsapp_number", "92333"}, {"balance", 50}, {"status", "done"}},
                 Json {{"name", "Anwar"}, {"serial", "R-1"}}})
            QVERIFY(!shops_->created(shops_->ownToken, kRepairs, repair).isEmpty());
        Values order {{"user_id", "shop-a"}, {"sortBy", sortBy}, {"sortDir", direction}};
        if (!search.isEmpty())
            order.append({"q", search});
        // Puts the kind before the id, so an order and a job could not be taken for one record
        // even if their ids were equal.
        const auto idsOf = [](const Json& answer) {
            QStringList ids;
            for (const Json& row : answer["data"])
                ids << QString::fromStdString(row["kind"].get<std::string>() + " " + row["record"]["id"].get<std::string>());
            return ids;
        };

        // Sent without page or limit, so the default page must hold all 7 records; it gives the
        // order the small pages are measured against.
        const Json whole = list(shops_->ownToken, "/api/register", order).json();
        QStringList paged;
        // Four pages of two have room for 8. Unsearched, the last holds one record; searched, the
        // third and fourth are empty and must still report a total of 3.
        for (const char* page : {"1", "2", "3", "4"}) {
            const Json answer = list(shops_->ownToken, "/api/register", order + Values {{"page", page}, {"limit", "2"}}).json();
            QCOMPARE(answer["total"], Json(total));
            paged << idsOf(answer);
        }
        QCOMPARE(paged, idsOf(whole));
        // The comparison above would pass if both lists held the same repeat. Counting distinct
        // entries rules that out.
        QCOMPARE(QSet<QString>(paged.begin(), paged.end()).size(), total);
    }

    void shouldDeleteOnlyForOwnersAndAdmins_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("status");

        for (const QString& collection : {kOrders, kRepairs}) {
            // Kept as a byte array because addRow() formats its row name in the printf manner and
            // needs a char pointer.
            const QByteArray kind = collection == kOrders ? "order" : "repair job";
            QTest::addRow("%s by the owner", kind.constData()) << collection << "owner" << 200;
            QTest::addRow("%s by an admin", kind.constData()) << collection << "admin" << 200;
            QTest::addRow("%s by staff", kind.constData()) << collection << "staff" << 403;
        }
    }

    void shouldDeleteOnlyForOwnersAndAdmins()
    {
        QFETCH(QString, collection);
        QFETCH(QString, role);
        QFETCH(int, status);
        const QString id = shops_->created(shops_->ownToken, collection, {{"name", "Farah Ali"}});
        // All three tokens belong to shop-a, so the role alone decides the outcome.
        const QString token = role == "owner" ? shops_->ownToken : role == "admin" ? adminToken_ : staffToken_;

        QCOMPARE(shops_->callAs(token, "DELETE", collection + "/" + id + "?user_id=shop-a").status, status);
        // Reads the record back as the owner: gone after a permitted deletion, still there after a
        // refused one, so a 403 sent after deleting would fail here.
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", collection + "/" + id).status, status == 200 ? 404 : 200);
    }

private:
    // GET with the values percent-encoded, "+" included.
    HttpReply list(const QString& token, const QString& path, const Values& values)
    {
        // Values are encoded before they are added because QUrlQuery leaves a "+" as it is, and a
        // server may read that as a blank. "0%" travels as "0%25" and reaches the search as typed.
        // The keys are added unencoded, so they have to be plain words.
        QUrlQuery query;
        for (const auto& [key, value] : values)
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        // Without values the path goes out with no "?" at all.
        return shops_->callAs(token, "GET", path + (values.isEmpty() ? QString() : '?' + query.toString(QUrl::FullyEncoded)));
    }

    // Empty until initTestCase() fills it, so the backend does not start with the test object's
    // construction.
    std::unique_ptr<ShopCalls> shops_;
    QString staffToken_;
    QString adminToken_;
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it, as the
// next line does.
ZZ_TEST_GUILESS_MAIN(register_routes_test, RegisterRoutesTest)
#include "register_routes_test.moc"
