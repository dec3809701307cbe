/*
 * Checks the static functions of PosWriteInterceptor by tables: the URL patterns, the kind, tender
 * and amount read from a JSON body, and the text, offset and date of a stamped time. Each slot
 * ending in _data fills the rows that the slot of the same name then fetches, one run per row, so
 * the column names in both have to agree. The tests share no state, and only the last one reads
 * the clock. Tenders are compared as a whole, and the toString overload spells out both sides when
 * they differ.
 */
#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "services/pos/pos_write_interceptor.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Pattern = const QRegularExpression& (*)();

// The patterns have to match a full URL with scheme, host and port as well as a bare path, so each
// path is also tried behind this prefix.
const QString kBackend = QStringLiteral("http://127.0.0.1:8080");

// A time in a zone three and a half hours west of UTC.
QDateTime inStJohns(const QDate& date, const QTime& time) {
  // The zone is looked up by its IANA id; if the system doesn't know it, the result is an invalid
  // QDateTime, which the test's isValid check reports.
  return QDateTime(date, time, QTimeZone("America/St_Johns"));
}

}  // namespace

// Qt Test calls this to print the two sides of a failed QCOMPARE and frees the result with
// delete[], so the text is copied by qstrdup; a pointer into the temporary byte array would
// dangle.
char* toString(const Tenders& tenders) {
  return qstrdup(QStringLiteral("cash %1, card %2, bank %3, wallet %4, other %5")
                     .arg(tenders.cash)
                     .arg(tenders.card)
                     .arg(tenders.bank)
                     .arg(tenders.wallet)
                     .arg(tenders.other)
                     .toUtf8()
                     .constData());
}

// The rules by which the till's write hook reads a write: which URLs it stamps, the
// ledger kind and tenders of a sale, amounts in minor units and the stamped times.
class PosWriteInterceptorTest : public QObject {
  Q_OBJECT

 private slots:
  // Every pattern is tried on every URL, so that one matching too much shows too.
  void shouldMatchOnlyTheUrlsItStamps_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("matching");
    // The first capture of saleItem, empty where that pattern doesn't match.
    QTest::addColumn<QString>("saleId");
    QTest::newRow("sales") << "/api/sales" << QStringList{"salesCollection"} << "";
    QTest::newRow("sales, final slash") << "/api/sales/" << QStringList{"salesCollection"} << "";
    QTest::newRow("one sale") << "/api/sales/s-42" << QStringList{"saleItem"} << "s-42";
    QTest::newRow("one sale, final slash") << "/api/sales/s-42/" << QStringList{"saleItem"} << "s-42";
    // After the collection's name only a final slash may follow: a query, a deeper path or more
    // letters of a longer name end the match.
    QTest::newRow("sales with a query") << "/api/sales?draft=1" << QStringList{} << "";
    QTest::newRow("below one sale") << "/api/sales/s-42/items" << QStringList{} << "";
    QTest::newRow("another collection") << "/api/salesmen" << QStringList{} << "";
    QTest::newRow("upper case") << "/API/SALES" << QStringList{} << "";
    QTest::newRow("prescriptions") << "/api/prescriptions" << QStringList{"prescriptions"} << "";
    // One pattern covers both the prescription list and a single prescription, while sales and
    // repairs have a pattern for each.
    QTest::newRow("one prescription") << "/api/prescriptions/rx-7/" << QStringList{"prescriptions"} << "";
    QTest::newRow("repairs") << "/api/repairing/" << QStringList{"repairing"} << "";
    QTest::newRow("one repair") << "/api/repairing/r-3" << QStringList{"repairItem"} << "";
    QTest::newRow("below one repair") << "/api/repairing/r-3/status" << QStringList{} << "";
  }
  void shouldMatchOnlyTheUrlsItStamps() {
    QFETCH(QString, path);
    QFETCH(QStringList, matching);
    QFETCH(QString, saleId);
    // Matches are collected in this order, so the lists in the matching column have to keep it
    // too.
    const QList<std::pair<QString, Pattern>> patterns{
        {"salesCollection", &PosWriteInterceptor::salesCollection},
        {"saleItem", &PosWriteInterceptor::saleItem},
        {"prescriptions", &PosWriteInterceptor::prescriptions},
        {"repairing", &PosWriteInterceptor::repairing},
        {"repairItem", &PosWriteInterceptor::repairItem},
    };

    for (const QString& url : {path, kBackend + path}) {
      QStringList matched;
      for (const auto& [name, pattern] : patterns) {
        if (pattern().match(url).hasMatch()) {
          matched.append(name);
        }
      }
      QCOMPARE(matched, matching);
      // Without a match captured(1) is a null string, which compares equal to the empty text in
      // the table.
      QCOMPARE(PosWriteInterceptor::saleItem().match(url).captured(1), saleId);
    }
  }

  void shouldClassifyASalesBody_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain sale") << Json{{"amount", 100}} << "sale";
    // The marker may stand anywhere behind a bar; the next two rows show that without the bar, or
    // in lower case, it is plain text.
    QTest::newRow("advance marker after other text") << Json{{"remarks", "Order 12 | ADV_PAID:500"}} << "advance";
    QTest::newRow("advance marker without the bar") << Json{{"remarks", "ADV_PAID:500"}} << "sale";
    QTest::newRow("marker in lower case") << Json{{"remarks", "Order 12 | adv_paid:500"}} << "sale";
    QTest::newRow("balance marker") << Json{{"remarks", "Order 12 | ADV_AMT:500 | ADV_DATE:2024-01-02"}}
                                    << "balance";
    // The word advance makes an advance only of a body with the repairing type; the same word on a
    // sale changes nothing.
    QTest::newRow("repair advance") << Json{{"type", "repairing"}, {"remarks", "Advance for the hinge"}} << "advance";
    QTest::newRow("repair without advance") << Json{{"type", "Repairing"}, {"remarks", "Hinge"}} << "sale";
    QTest::newRow("advance word on a sale") << Json{{"type", "sale"}, {"remarks", "advance"}} << "sale";
    // The expense type is taken in any case and goes before the advance marker in the remarks.
    QTest::newRow("expense in capitals") << Json{{"type", "EXPENSE"}, {"remarks", "Tea | ADV_PAID:5"}} << "expense";
    // A known txn_kind is decisive, so the marker isn't heeded; an unknown one, as in the next
    // row, is passed over and the type decides.
    QTest::newRow("own kind wins") << Json{{"txn_kind", "return"}, {"remarks", "Order 12 | ADV_PAID:500"}}
                                   << "return";
    QTest::newRow("unknown own kind") << Json{{"txn_kind", "refund"}, {"type", "expense"}} << "expense";
    QTest::newRow("not a map") << Json("sale") << "sale";
  }
  void shouldClassifyASalesBody() {
    QFETCH(Json, body);
    QFETCH(QString, kind);
    QCOMPARE(PosWriteInterceptor::classify(body), kind);
  }

  void shouldNameTheTenderOfAPaymentMethod_data() {
    QTest::addColumn<Json>("method");
    QTest::addColumn<QString>("tender");
    // Blanks around the name and its case don't matter.
    QTest::newRow("card with a blank") << Json("Card ") << "card";
    QTest::newRow("bank transfer") << Json("bank transfer") << "bank";
    QTest::newRow("transfer") << Json("Transfer") << "bank";
    QTest::newRow("wallet") << Json("WALLET") << "wallet";
    QTest::newRow("cash") << Json(" cash") << "cash";
    // No method, whether empty or null, counts as cash, while a value that is given but not known
    // goes to other, even a number.
    QTest::newRow("empty") << Json("") << "cash";
    QTest::newRow("none") << Json() << "cash";
    QTest::newRow("unknown") << Json("crypto") << "other";
    QTest::newRow("a number") << Json(5) << "other";
  }
  void shouldNameTheTenderOfAPaymentMethod() {
    QFETCH(Json, method);
    QFETCH(QString, tender);
    QCOMPARE(PosWriteInterceptor::tenderOf(method), tender);
  }

  void shouldReadAnAmountInMinorUnits_data() {
    QTest::addColumn<Json>("value");
    QTest::addColumn<qint64>("paisa");
    QTest::newRow("text") << Json("250.5") << qint64(25050);
    QTest::newRow("negative text") << Json("-2.5") << qint64(-250);
    QTest::newRow("whole number") << Json(150) << qint64(15000);
    // The double nearest 1.005 lies just below it, so a hundredfold it is short of 100.5 and
    // rounds to 100.
    QTest::newRow("half a paisa below") << Json(1.005) << qint64(100);
    QTest::newRow("null") << Json() << qint64(0);
    QTest::newRow("no number") << Json("abc") << qint64(0);
    // A boolean is not read as 1, which would give 100; like null and unreadable text it gives 0
    // instead of an error.
    QTest::newRow("a flag") << Json(true) << qint64(0);
  }
  void shouldReadAnAmountInMinorUnits() {
    QFETCH(Json, value);
    QFETCH(qint64, paisa);
    QCOMPARE(PosWriteInterceptor::paisa(value), paisa);
  }

  void shouldSplitTheAmountOverTheTenders_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Tenders>("tenders");
    // A single card payment whose amount is text; the rows below add the cash payment beside it.
    const Json cardAndCash{{"tender", "card"}, {"amount", "100"}};
    // A filled list replaces payment_method. Its tender names are compared as written, so Cash
    // with a capital puts 50 into other as 5000, although tenderOf would call it cash.
    QTest::newRow("payments list, names taken exactly")
        << Json{{"amount", 150}, {"payment_method", "cash"},
                {"payments", {cardAndCash, {{"tender", "Cash"}, {"amount", 50}}}}}
        << "sale" << Tenders{.card = 10000, .other = 5000};
    QTest::newRow("payments that are not maps skipped")
        << Json{{"amount", 20}, {"payments", {5, "cash", {{"tender", "wallet"}, {"amount", 20}}}}} << "sale"
        << Tenders{.wallet = 2000};
    // A list entry without a tender goes to other, whereas a body without a payment method goes to
    // cash.
    QTest::newRow("payment without tender") << Json{{"amount", 7}, {"payments", {{{"amount", 7}}}}} << "advance"
                                            << Tenders{.other = 700};
    // An empty list counts as no list: the body's own amount and method apply, and here the
    // capital in Card does no harm.
    QTest::newRow("empty payments list")
        << Json{{"amount", "99.99"}, {"payment_method", "Card"}, {"payments", Json::array()}} << "sale"
        << Tenders{.card = 9999};
    QTest::newRow("no payment method") << Json{{"amount", 40}} << "balance" << Tenders{.cash = 4000};
    // An expense takes money out of the drawer, so its cash is negative: 300 becomes -30000.
    QTest::newRow("expense") << Json{{"type", "expense"}, {"amount", 300}} << "expense" << Tenders{.cash = -30000};
    // Only cash is recorded for an expense; paid by card it leaves every tender at 0.
    QTest::newRow("expense paid by card") << Json{{"amount", 300}, {"payment_method", "card"}} << "expense"
                                          << Tenders{};
    // Of 100 by card and 50 in cash only the cash part counts, giving -5000.
    QTest::newRow("expense paid in parts")
        << Json{{"amount", 150}, {"payments", {cardAndCash, {{"tender", "cash"}, {"amount", 50}}}}} << "expense"
        << Tenders{.cash = -5000};
  }
  void shouldSplitTheAmountOverTheTenders() {
    QFETCH(Json, body);
    QFETCH(QString, kind);
    QFETCH(Tenders, tenders);
    QCOMPARE(PosWriteInterceptor::tendersOf(body, kind), tenders);
  }

  // The time stamped on a write is read in the moment's own zone, with that zone's offset.
  void shouldWriteATimeWithItsOffset_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("date");
    // A January day, when St. John's keeps standard time, 3:30 behind UTC; in summer the offset
    // would be another.
    const QDate day(2024, 1, 15);
    QTest::newRow("three and a half hours west") << inStJohns(day, QTime(10, 30, 0, 250))
                                                 << "2024-01-15T10:30:00.250-03:30" << -210 << "2024-01-15";
    // The offset is 20700 seconds or 345 minutes, and the 9 milliseconds are padded to three
    // digits.
    QTest::newRow("five and three quarter hours east")
        << QDateTime(day, QTime(23, 59, 59, 9), Qt::OffsetFromUTC, 5 * 3600 + 45 * 60)
        << "2024-01-15T23:59:59.009+05:45" << 345 << "2024-01-15";
    // UTC is written as +00:00, not as Z.
    QTest::newRow("UTC") << QDateTime(day, QTime(8, 0), Qt::UTC) << "2024-01-15T08:00:00.000+00:00" << 0
                         << "2024-01-15";
    // 02:00 UTC less 3:30 is 22:30 on the day before, so the date has to come from the moment's
    // zone.
    QTest::newRow("a day behind UTC's")
        << QDateTime(day, QTime(2, 0), Qt::UTC).toTimeZone(QTimeZone("America/St_Johns"))
        << "2024-01-14T22:30:00.000-03:30" << -210 << "2024-01-14";
    // -12630 seconds are -210.5 minutes; the half is cut towards zero, giving -210 and not -211.
    QTest::newRow("stray seconds truncated")
        << QDateTime(day, QTime(9, 0), Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60 + 30))
        << "2024-01-15T09:00:00.000-03:30" << -210 << "2024-01-15";
  }
  void shouldWriteATimeWithItsOffset() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, iso);
    QFETCH(int, offset);
    QFETCH(QString, date);
    QVERIFY(moment.isValid());
    QCOMPARE(PosWriteInterceptor::localIsoWithOffset(moment), iso);
    QCOMPARE(PosWriteInterceptor::utcOffsetMinutes(moment), offset);
    QCOMPARE(PosWriteInterceptor::localDate(moment), date);
  }

  void shouldStampTheCurrentTimeByDefault() {
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    // The text carries its offset, so the parsed time is a definite instant and can be compared
    // with the two local readings around it.
    const QDateTime stamped = QDateTime::fromString(PosWriteInterceptor::localIsoWithOffset(), Qt::ISODateWithMs);
    const QDateTime after = QDateTime::currentDateTime();

    QVERIFY(stamped.isValid());
    QVERIFY(before <= stamped && stamped <= after);
    QCOMPARE(PosWriteInterceptor::utcOffsetMinutes(), before.offsetFromUtc() / 60);
    QCOMPARE(PosWriteInterceptor::localDate(), QDate::currentDate().toString(Qt::ISODate));
  }
};

ZZ_TEST_GUILESS_MAIN(pos_write_interceptor_test, PosWriteInterceptorTest)
#include "pos_write_interceptor_test.moc"
