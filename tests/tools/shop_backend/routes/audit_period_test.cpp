// The period an audit read covers: the business days it counts sales and shifts on, and
// the server times it counts bookings and events by, each end through the UTC offset the
// shop had at that midnight.

#include "audit_period.h"
#include "json_qtest.h"

#include <QTest>

#include <chrono>
#include <string>

#include "test_entries.h"

namespace {

using Query = shop_backend::RouteCall::Query;

// 2026-03-10 15:00 UTC.
const auto kNow = std::chrono::sys_days(std::chrono::year(2026) / 3 / 10) + std::chrono::hours(15);

// Runs the period parser on a GET by the shop's owner in which only the query varies. The clock is
// fixed at kNow, so a row without "as_of" gives the same days whenever the test runs. The variant
// holds the Scope when the query reads, and the Answer to send back when it doesn't.
std::variant<shop_backend::AuditStore::Scope, shop_backend::Answer> scopeOf(const Query& query)
{
    static const std::string method = "GET";
    static const std::string path = "/api/pos/audit/staff-summary";
    static const std::string body;
    const shop_backend::RouteCall call {method, path, body, query, {},
        shop_backend::Session {"owner", "shop", "owner", "token", false}, {}, {}};
    return shop_backend::AuditPeriod::scopeOf(call, kNow);
}

} // namespace

// Lets a Query sit in a column of the data table and be fetched from it; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Query)

class AuditPeriodTest : public QObject {
    Q_OBJECT

private slots:
    // fromUtc is the midnight that opens fromDay, toUtc the midnight that ends toDay; each is the
    // local midnight minus the offset in minutes, east positive.
    void shouldPlaceEachEndOfAPeriodByItsOwnOffset_data()
    {
        QTest::addColumn<Query>("query");
        QTest::addColumn<QString>("fromDay");
        QTest::addColumn<QString>("toDay");
        QTest::addColumn<QString>("fromUtc");
        QTest::addColumn<QString>("toUtc");

        // At 15:00 UTC it is 20:00 in the shop, still March 10, whose midnight fell at 19:00 UTC
        // the day before.
        QTest::newRow("today, five hours east")
            << Query {{"range", "today"}, {"tz_offset_min", "300"}} << "2026-03-10" << "2026-03-10"
            << "2026-03-09T19:00:00.000Z" << "2026-03-10T19:00:00.000Z";
        // Seven days counting the "as_of" day itself. Midnight is 05:00 UTC at -300 and 04:00 UTC
        // at -240, so the period is an hour short of seven full days.
        QTest::newRow("a week across New York's change to summer time")
            << Query {{"range", "last7"}, {"tz_offset_min", "-240"}, {"as_of", "2026-03-10"},
                   {"from_offset_min", "-300"}, {"to_offset_min", "-240"}}
            << "2026-03-04" << "2026-03-10" << "2026-03-04T05:00:00.000Z" << "2026-03-11T04:00:00.000Z";
        // The first midnight, at +120, is 22:00 UTC; "tz_offset_min" alone would put it at 23:00.
        QTest::newRow("days across Berlin's change back to winter time")
            << Query {{"range", "custom"}, {"from", "2026-10-20"}, {"to", "2026-10-30"}, {"tz_offset_min", "60"},
                   {"from_offset_min", "120"}, {"to_offset_min", "60"}}
            << "2026-10-20" << "2026-10-30" << "2026-10-19T22:00:00.000Z" << "2026-10-30T23:00:00.000Z";
        // Without "from_offset_min" the start falls back to "tz_offset_min", -300, while the end
        // keeps its own -240.
        QTest::newRow("one offset for an end not given")
            << Query {{"range", "custom"}, {"from", "2026-03-04"}, {"to", "2026-03-10"}, {"tz_offset_min", "-300"},
                   {"to_offset_min", "-240"}}
            << "2026-03-04" << "2026-03-10" << "2026-03-04T05:00:00.000Z" << "2026-03-11T04:00:00.000Z";
    }
    void shouldPlaceEachEndOfAPeriodByItsOwnOffset()
    {
        QFETCH(Query, query);
        QFETCH(QString, fromDay);
        QFETCH(QString, toDay);
        QFETCH(QString, fromUtc);
        QFETCH(QString, toUtc);

        const auto scope = scopeOf(query);

        // A failed check leaves the test here, before std::get could throw on a refusal.
        QVERIFY(std::holds_alternative<shop_backend::AuditStore::Scope>(scope));
        const auto& period = std::get<shop_backend::AuditStore::Scope>(scope);
        QCOMPARE(QString::fromStdString(period.fromDay), fromDay);
        QCOMPARE(QString::fromStdString(period.toDay), toDay);
        QCOMPARE(QString::fromStdString(period.fromUtc), fromUtc);
        QCOMPARE(QString::fromStdString(period.toUtc), toUtc);
    }

    // 900 minutes is 15 hours, while the zones reach no further than 14 hours east. Each parameter
    // is sent alone, so each must be checked by itself.
    void shouldRefuseAnOffsetPastTheZones()
    {
        for (const char* name : {"tz_offset_min", "from_offset_min", "to_offset_min"}) {
            const auto scope = scopeOf({{"range", "today"}, {name, "900"}});
            QVERIFY(std::holds_alternative<shop_backend::Answer>(scope));
            QCOMPARE(std::get<shop_backend::Answer>(scope).status, 400);
        }
    }
};

ZZ_TEST_GUILESS_MAIN(audit_period_test, AuditPeriodTest)
#include "audit_period_test.moc"
