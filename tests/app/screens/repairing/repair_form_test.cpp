/*
 * Exercises the repair job form from typed text to stored record, in one Qt Test class. Text goes
 * into a RepairFormModel, RepairFormSubmit turns it into a JSON body and sends it, and the tests
 * then look at the returned outcome, the requests counted by the local backend and the offline
 * queue. The signed-in owner holds that backend, the network switch and the API service, and is
 * shared by the tests, so the exact request counts and the serials starting at 1001 depend on its
 * reset. Network calls are coroutines driven to their end by QCoro::waitFor, which runs an event
 * loop and therefore needs the QCoreApplication made in the entry point.
 */
#include <ctime>
#include <memory>

#include <QCoreApplication>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/repairing/repair_form_inputs.h"
#include "screens/repairing/repair_form_model.h"
#include "screens/repairing/repair_form_rules.h"
#include "screens/repairing/repair_form_submit.h"
#include "screens/repairing/repair_stats.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/repairing/repair_record.h"
#include "services/repairing/repairing_service.h"
#include "services/repairing/serial_repairing_service.h"
#include "services/sync/sync_service.h"
#include "signed_in_owner.h"
#include "test_harness.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;
using Kind = RepairFormSubmit::Outcome::Kind;

namespace {

// A fixed day handed to the rules in place of the clock, so that a fallback to today can be
// written out in the expected values as 10/03/2024.
const QDate kToday(2024, 3, 10);

}  // namespace

// The repair job's body and dates, the form's rules, and its save against the local
// backend: live serial claims only, one job per save however often it is clicked, a
// refusal that keeps the form, and the reads of a job and of today's figures; the edit
// form filled from a stored job, and today's figures as the panel reads them.
class RepairFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the test functions, and a failed check here keeps them all from
  // running. English is loaded because later tests compare finished English text such as "No Name"
  // and "Receipt: -".
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Runs before each test function and again before each data row, so a rule injected or a serial
  // claimed by one row does not count in the next.
  void init() {
    owner_->reset();
  }

  void cleanupTestCase() { owner_.reset(); }

  // The number goes out under three keys, and both amounts and the due date under a snake case and
  // a camel case key. The comparison is on the dumped text, so it also fixes the key order, which
  // ordered_json keeps as inserted. Outer spaces are trimmed, and the balance is passed on as
  // given: 1500 less 2000 is -500.
  void shouldBuildTheBodyWithItsTwins() {
    const Json body = RepairRecord::body({QStringLiteral("shop-1"), QStringLiteral("  Ali Raza "),
                                          QStringLiteral(" 0300 1234567 "), QStringLiteral(" hinge "),
                                          QStringLiteral("0042"), QStringLiteral("1500"), QStringLiteral("2000"),
                                          QStringLiteral("-500"), QStringLiteral("05/03/2024"),
                                          QStringLiteral("06/03/2024")});
    QCOMPARE(QString::fromStdString(body.dump()),
             QStringLiteral(R"({"user_id":"shop-1","name":"Ali Raza","whatsapp_number":"0300 1234567",)"
                            R"("whatsappNumber":"0300 1234567","contact_number":"0300 1234567","remarks":"hinge",)"
                            R"("serial":"0042","total_amount":"1500","totalAmount":"1500","advance_amount":"2000",)"
                            R"("advanceAmount":"2000","balance":"-500","date":"2024-03-05","due_date":"2024-03-06",)"
                            R"("dueDate":"2024-03-06"})"));
    // Without a shop id the key is still present and holds null. at() throws on a missing key, so
    // dropping the key would fail here too.
    QVERIFY(RepairRecord::body({}).at("user_id").is_null());
  }

  // Qt Test pairs this table with the test of the same name without _data. Exactly three parts
  // between slashes are turned round, with day and month padded to two digits; other text passes
  // through unchanged, and blank text becomes empty.
  void shouldSendDatesAsTheBackendKeepsThem_data() {
    QTest::addColumn<QString>("formDate");
    QTest::addColumn<QString>("wire");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("no slash") << "2024-03-05" << "2024-03-05";
    QTest::newRow("four parts") << "1/2/3/2024" << "1/2/3/2024";
    QTest::newRow("padded") << "05/03/2024" << "2024-03-05";
    QTest::newRow("unpadded") << "5/3/2024" << "2024-03-05";
    // The year is not completed to four digits: 5/3/24 is turned round to 24-03-05 as it stands.
    QTest::newRow("short year") << "5/3/24" << "24-03-05";
  }

  void shouldSendDatesAsTheBackendKeepsThem() {
    QFETCH(QString, formDate);
    QFETCH(QString, wire);
    QCOMPARE(RepairRecord::wireDate(formDate), wire);
  }

  // ISO dates and dashed day-first dates are rewritten with slashes; what cannot be read as a
  // full, padded, existing date becomes the given today.
  void shouldNormalizeTheFormDates_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::newRow("iso") << "2024-03-05" << "05/03/2024";
    QTest::newRow("dashes") << "05-03-2024" << "05/03/2024";
    QTest::newRow("kept") << "05/03/2024" << "05/03/2024";
    // Stricter than the wire conversion, which accepts 5/3/2024 and pads it. Here the same text
    // gives way to today.
    QTest::newRow("unpadded") << "5/3/2024" << "10/03/2024";
    QTest::newRow("words") << "March 5" << "10/03/2024";
    QTest::newRow("no such day") << "2024-02-31" << "10/03/2024";
  }

  void shouldNormalizeTheFormDates() {
    QFETCH(QString, given);
    QFETCH(QString, shown);
    QCOMPARE(RepairFormRules::normalizeDate(given, kToday), shown);
  }

  // Each total is checked twice: as part of the balance, where unreadable text counts as zero, and
  // as an amount to send, where it is refused. The balance is written for the row's locale, while
  // the sent amount uses plain digits and a decimal point.
  void shouldKeepTheBalanceAndReadOnlyAmounts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("sentTotal");  // "refused" when it may not be sent
    QTest::newRow("advance above total") << "en" << "1500" << "2000" << "-500" << "1500";
    // A fraction is written with two decimals, so 10.6 becomes 10.60, while whole amounts such as
    // 1500 get none.
    QTest::newRow("cents kept") << "en" << "10.6" << "0" << "10.60" << "10.60";
    QTest::newRow("advance with cents") << "en" << "0" << "10.5" << "-10.50" << "0";
    // The letters count as 0 in the balance, giving 0 - 200 = -200, yet the total itself may not
    // be sent.
    QTest::newRow("letters") << "en" << "abc" << "200" << "-200" << "refused";
    // Empty is not an error: it is sent as empty text, which differs from a refusal.
    QTest::newRow("both empty") << "en" << "" << "" << "0" << "";
    // A negative balance is allowed, but a negative amount is not. So -5 still shows in the
    // balance and is refused for sending.
    QTest::newRow("below zero") << "en" << "-5" << "" << "-5" << "refused";
    QTest::newRow("comma decimals") << "fr" << "1500,50" << "" << "1500,50" << "1500.50";
    // A point is accepted as the decimal mark in a comma locale too, and the balance then shows
    // the locale's own mark.
    QTest::newRow("point decimals in French") << "fr" << "99.99" << "" << "99,99" << "99.99";
    QTest::newRow("point decimals in Spanish") << "es" << "1500.50" << "" << "1500,50" << "1500.50";
    QTest::newRow("grouped comma decimals") << "de" << "1.500,50" << "0" << "1500,50" << "1500.50";
    // In English the comma groups thousands, so 1,500 is 1500. In the next row 1500,50 does not
    // fit that grouping, and it is refused rather than guessed to be 1500.50 or 150050.
    QTest::newRow("comma on a point machine") << "en" << "1,500" << "" << "1500" << "1500";
    QTest::newRow("comma that could be decimal") << "en" << "1500,50" << "" << "0" << "refused";
    // Arabic digits and the Arabic decimal mark are read. The balance comes back in Latin digits
    // but keeps the Arabic mark, and the sent text has neither.
    QTest::newRow("arabic digits") << "ar" << "١٥٠٠٫٥٠" << "" << "1500٫50" << "1500.50";
    // A number this long is handled like unreadable text: it counts as 0 in the balance and is not
    // sent.
    QTest::newRow("nineteen digits") << "en" << "1234567890123456789" << "" << "0" << "refused";
  }

  void shouldKeepTheBalanceAndReadOnlyAmounts() {
    QFETCH(QString, locale);
    QFETCH(QString, total);
    QFETCH(QString, advance);
    QFETCH(QString, balance);
    QFETCH(QString, sentTotal);
    QCOMPARE(RepairFormRules::balance(total, advance, QLocale(locale)), balance);
    const std::optional<QString> plain = RepairFormRules::plainAmount(total, QLocale(locale));
    QCOMPARE(plain.value_or(QStringLiteral("refused")), sentTotal);
  }

  void shouldStartANewFormOnTodayAndTomorrowAndAnEditOnItsDates() {
    // Half an hour before midnight, the form must still start on 10 March and fall due on 11
    // March.
    const QDateTime now(kToday, QTime(23, 30));
    const RepairFormModel fresh({}, {}, std::nullopt, QLocale(QStringLiteral("en")), now);
    QCOMPARE(fresh.values().date, QStringLiteral("10/03/2024"));
    QCOMPARE(fresh.values().dueDate, QStringLiteral("11/03/2024"));

    RepairFormModel::Values stored;
    stored.date = QStringLiteral("2024-01-02");
    // An unreadable due date in an edit becomes today, 10/03/2024, not tomorrow as in a new form.
    stored.dueDate = QStringLiteral("someday");
    stored.balance = QStringLiteral("300");
    const RepairFormModel edit(stored, QStringLiteral("7"), QStringLiteral("0042"), QLocale(QStringLiteral("en")), now);
    QCOMPARE(edit.values().date, QStringLiteral("02/01/2024"));
    QCOMPARE(edit.values().dueDate, QStringLiteral("10/03/2024"));
    // Both amounts are empty here, so a computed balance would be 0; 300 shows that the stored one
    // is kept.
    QCOMPARE(edit.values().balance, QStringLiteral("300"));  // until an amount is typed
  }

  // Covers four failures at once: a name of spaces only, a WhatsApp number never entered, a total
  // of letters and a negative advance. Each must have its own entry, because at() throws for a
  // field that was not reported.
  void shouldNameEachFieldThatFails() {
    RepairFormModel model({}, {}, std::nullopt, QLocale(QStringLiteral("en")));
    model.setName(QStringLiteral("  "));
    model.setTotalAmount(QStringLiteral("abc"));
    model.setAdvanceAmount(QStringLiteral("-1"));
    const RepairFormModel::Problems problems = model.validate();
    QCOMPARE(problems.at(RepairFormModel::Field::Name), QStringLiteral("table_name"));
    QCOMPARE(problems.at(RepairFormModel::Field::Whatsapp), QStringLiteral("whatsapp"));
    QCOMPARE(problems.at(RepairFormModel::Field::Total), QStringLiteral("repair_amount_invalid"));
    QCOMPARE(problems.at(RepairFormModel::Field::Advance), QStringLiteral("repair_amount_invalid"));

    // Submitting the same form must end as Invalid without any job being posted.
    const auto outcome = QCoro::waitFor(RepairFormSubmit::submit(&model, *owner_->api));
    QCOMPARE(outcome.kind, Kind::Invalid);
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/repairing")), 0);
  }

  void shouldSaveANewJobWithTheSerialOfOneLiveClaim() {
    auto model = filledForm();
    // Peeking shows the next serial without using it up, so the claim made by the submit below
    // still gets 1001.
    model->serialLoaded(QCoro::waitFor(SerialRepairingService::peekSerial(*owner_->api)));
    QCOMPARE(*model->shownSerial(), QStringLiteral("1001"));

    const auto outcome = QCoro::waitFor(RepairFormSubmit::submit(model.get(), *owner_->api));

    QCOMPARE(outcome.kind, Kind::Sent);
    QCOMPARE(outcome.body.at("serial"), Json("1001"));
    // The form was filled with "1,500.50"; the body carries the plain amount without the grouping
    // comma.
    QCOMPARE(outcome.body.at("total_amount"), Json("1500.50"));
    QCOMPARE(owner_->requestsTo("GET", QStringLiteral("/api/serial-repairing/next")), 1);
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/repairing")), 1);
    // After a successful send the form is emptied and no longer marked as submitting, ready for
    // another job.
    QVERIFY(model->values().name.isEmpty());
    QVERIFY(!model->submitting());
    // The claim moved the counter on by exactly one, from 1001 to 1002.
    QCOMPARE(QCoro::waitFor(SerialRepairingService::peekSerial(*owner_->api)),
             std::optional<QString>(QStringLiteral("1002")));
  }

  // A claim that gets no serial from the backend: the peeked serial was never handed
  // out, and nor is a cached claim's.
  void shouldSaveWithoutASerialWhenTheClaimFails_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<bool>("online");
    QTest::addColumn<Kind>("kind");
    // The claim fails but the network is up, so the job itself is still sent.
    QTest::newRow("claim answered 500") << Json{{"path", "/api/serial-repairing/next"}, {"status", 500}} << true
                                        << Kind::Sent;
    // With the network off the job is neither sent nor lost: the outcome is Kept, and the job
    // waits in the offline queue.
    QTest::newRow("offline") << Json{{"path", "/api/serial-repairing/next"}, {"drop", true}} << false << Kind::Kept;
  }

  void shouldSaveWithoutASerialWhenTheClaimFails() {
    QFETCH(Json, rule);
    QFETCH(bool, online);
    QFETCH(Kind, kind);
    // An earlier claim online, which a cached read would answer again.
    QVERIFY(QCoro::waitFor(SerialRepairingService::getNextSerial(*owner_->api)).has_value());
    auto model = filledForm();
    // The form now shows a real serial, which makes the check below meaningful: the body must say
    // "N/A" and not the number on display.
    model->serialLoaded(QCoro::waitFor(SerialRepairingService::peekSerial(*owner_->api)));
    owner_->backend.inject(rule);
    owner_->network->online = online;

    const auto outcome = QCoro::waitFor(RepairFormSubmit::submit(model.get(), *owner_->api));

    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.body.at("serial"), Json("N/A"));
    // Back online, one pass over the queue must empty it and deliver the job. The count of one
    // POST covers the whole test, so it also rules out a duplicate.
    if (!online) {
      owner_->network->online = true;
      QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));
      QCOMPARE(OfflineQueue::length(), 0);
      QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/repairing")), 1);
    }
  }

  // The backend's own message must reach the outcome, and the name must keep its outer spaces,
  // which shows that the typed values were left alone. The queue stays empty because a refused job
  // is not to be tried again later.
  void shouldKeepTheFormWhenTheBackendRefusesTheJob() {
    owner_->backend.inject(
        {{"path", "/api/repairing"}, {"status", 422}, {"raw_body", R"({"message":"Name too long"})"}});
    auto model = filledForm();
    const auto outcome = QCoro::waitFor(RepairFormSubmit::submit(model.get(), *owner_->api));

    QCOMPARE(outcome.kind, Kind::Refused);
    QVERIFY(outcome.message.contains(QStringLiteral("Name too long")));
    QCOMPARE(model->values().name, QStringLiteral(" Ali Raza "));
    QCOMPARE(OfflineQueue::length(), 0);
  }

  void shouldMakeOneJobOfTwoQuickSubmits() {
    // The delayed claim holds the first submit open long enough for the second to start while it
    // is still running.
    owner_->backend.inject({{"path", "/api/serial-repairing/next"}, {"delay_ms", 300}});
    auto model = filledForm();
    // A QCoro task starts running when it is called and not when it is awaited, so the first
    // submit is already under way when the second begins. The second is awaited first and must end
    // as Ignored, without a claim or a POST of its own.
    QCoro::Task<RepairFormSubmit::Outcome> first = RepairFormSubmit::submit(model.get(), *owner_->api);
    QCoro::Task<RepairFormSubmit::Outcome> second = RepairFormSubmit::submit(model.get(), *owner_->api);

    QCOMPARE(QCoro::waitFor(std::move(second)).kind, Kind::Ignored);
    QCOMPARE(QCoro::waitFor(std::move(first)).kind, Kind::Sent);
    QCOMPARE(owner_->requestsTo("GET", QStringLiteral("/api/serial-repairing/next")), 1);
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/repairing")), 1);
  }

  void shouldEditAJobKeepingItsSerialAndReadItBack() {
    auto model = filledForm();
    const auto created = QCoro::waitFor(RepairFormSubmit::submit(model.get(), *owner_->api));
    QCOMPARE(created.kind, Kind::Sent);
    const ApiResult stats = QCoro::waitFor(RepairingService::getRepairingStats(*owner_->api));
    QVERIFY(stats.ok());
    QCOMPARE(stats.value().body.at("todayCount"), Json(1));
    // The amount was sent as the text "1500.50" and comes back in the figures as the number
    // 1500.5.
    QCOMPARE(stats.value().body.at("todayAmount"), Json(1500.5));
    // The submit outcome is not used for the id; it is taken from the first recent job, which is
    // the one just saved.
    const QString id = jsonText(stats.value().body.at("recent").at(0).at("id"));

    RepairFormModel::Values values;
    values.name = QStringLiteral("Ali Raza");
    values.whatsappNumber = QStringLiteral("03001234567");
    // Passing an id and a serial makes this an edit. Its amounts stay empty, which validation
    // accepts.
    RepairFormModel edit(values, id, QStringLiteral("1001"), QLocale(QStringLiteral("en")));
    edit.setRemarks(QStringLiteral("new lens screw"));
    QCOMPARE(QCoro::waitFor(RepairFormSubmit::submit(&edit, *owner_->api)).kind, Kind::Sent);

    const ApiResult read = QCoro::waitFor(RepairingService::getRepairingById(id, *owner_->api));
    QVERIFY(read.ok());
    QCOMPARE(read.value().body.at("remarks"), Json("new lens screw"));
    QCOMPARE(read.value().body.at("serial"), Json("1001"));
    QVERIFY(!read.value().body.contains("status"));
    // Still the single claim from the creation: saving the edit reuses 1001 and asks for no new
    // serial.
    QCOMPARE(owner_->requestsTo("GET", QStringLiteral("/api/serial-repairing/next")), 1);

    // An unknown id must come back as an error carrying the HTTP status, not as a successful read
    // with an empty body.
    const ApiResult unknown = QCoro::waitFor(RepairingService::getRepairingById(QStringLiteral("999"), *owner_->api));
    QVERIFY(!unknown.ok());
    QCOMPARE(unknown.error().status, std::optional<int>(404));
  }

  // Stored amounts may be numbers, and a stored moment with a zone is its UTC day
  // here in Karachi, five hours ahead, where its local day is the next one.
  void shouldFillTheEditFormFromTheStoredJob_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QStringList>("amounts");  // total, advance, balance
    QTest::addColumn<QStringList>("dates");    // date, due date
    QTest::addColumn<QString>("serial");       // "none" for no serial
    // 22:30 UTC on 5 March is 03:30 on 6 March in Karachi, and the form must show the 5th.
    QTest::newRow("numbers and a UTC moment")
        << Json{{"name", "Ali"}, {"total_amount", 1500}, {"advance_amount", 500.5}, {"balance", 1000},
                {"date", "2024-03-05T22:30:00.000Z"}, {"due_date", "2024-03-06"}, {"serial", "0042"}}
        << QStringList{"1500", "500.5", "1000"} << QStringList{"05/03/2024", "06/03/2024"} << "0042";
    // 23:30 at two hours behind UTC is 01:30 UTC on 6 March, so the date moves to the 6th. The due
    // date has no zone and keeps its written day. Amount texts are taken over unchanged, comma
    // included, and a numeric serial becomes text.
    QTest::newRow("texts and an offset")
        << Json{{"total_amount", "1,500"}, {"advance_amount", ""}, {"balance", "-500"},
                {"date", "2024-03-05T23:30:00-02:00"}, {"due_date", "2024-03-05T22:30:00"}, {"serial", 42}}
        << QStringList{"1,500", "", "-500"} << QStringList{"06/03/2024", "05/03/2024"} << "42";
    QTest::newRow("nothing stored") << Json::object() << QStringList{"", "", ""} << QStringList{"", ""} << "none";
    // A number is not taken for a date even when its digits look like one, and a null serial
    // counts as none. The dates stay empty at this stage; replacing them with today is left to the
    // model.
    QTest::newRow("unreadable dates")
        << Json{{"date", "someday"}, {"due_date", 20240305}, {"serial", nullptr}} << QStringList{"", "", ""}
        << QStringList{"", ""} << "none";
  }

  void shouldFillTheEditFormFromTheStoredJob() {
    QFETCH(Json, record);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, dates);
    QFETCH(QString, serial);
    const QByteArray zone = qgetenv("TZ");
    // The variable alone is not enough: tzset() makes the C library read it again. The old zone is
    // restored before the first check, because a failing QCOMPARE returns from the function at
    // once and would leave Karachi set for the tests that follow.
    qputenv("TZ", "Asia/Karachi");
    tzset();
    const RepairFormInputs inputs = RepairFormInputs::forEdit(QStringLiteral("7"), record);
    if (zone.isEmpty()) {
      qunsetenv("TZ");
    } else {
      qputenv("TZ", zone);
    }
    tzset();
    QCOMPARE(inputs.id, QStringLiteral("7"));
    QCOMPARE(inputs.values.name, QString::fromStdString(record.value("name", std::string())));
    QCOMPARE((QStringList{inputs.values.totalAmount, inputs.values.advanceAmount, inputs.values.balance}), amounts);
    QCOMPARE((QStringList{inputs.values.date, inputs.values.dueDate}), dates);
    QCOMPARE(inputs.serial.value_or(QStringLiteral("none")), serial);
  }

  // Today's figures as the panel shows them, whatever the backend answers; a failed
  // read shows the last figures read for the shop, when there are any.
  void shouldReadTodaysFigures_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("recent");
    // Builds an injection rule that answers the figures request with the given status and body.
    const auto answer = [](int status, const Json& body) {
      return Json{{"path", "/api/repairing/stats"}, {"status", status}, {"body", body}};
    };
    // Figures sent as text are read as numbers. The amount is rounded to whole units and grouped,
    // so 999.5 shows as 1,000.
    QTest::newRow("figures as texts") << answer(200, {{"todayCount", "7"}, {"todayAmount", "999.5"}}) << false
                                      << qint64(7) << "1,000 Rs" << 0;
    // A 201 counts as a good answer like a 200. The extra pair of braces makes "recent" a list
    // holding one object.
    QTest::newRow("created") << answer(201, {{"todayCount", 3}, {"todayAmount", 250}, {"recent", {{{"name", "A"}}}}})
                             << false << qint64(3) << "250 Rs" << 1;
    // The count must be a whole number when it comes as text, so "7.0" is read as 0.
    QTest::newRow("unreadable figures") << answer(200, {{"todayCount", "7.0"}, {"todayAmount", "lots"}}) << false
                                        << qint64(0) << "0 Rs" << 0;
    // With one pair of braces fewer "recent" is an object, not a list. The whole answer is then
    // dropped, so even the readable count of 5 shows as 0.
    QTest::newRow("recent not a list") << answer(200, {{"todayCount", 5}, {"recent", {{"name", "A"}}}}) << false
                                       << qint64(0) << "0 Rs" << 0;
    QTest::newRow("no content") << Json{{"path", "/api/repairing/stats"}, {"status", 204}} << false << qint64(0)
                                << "0 Rs" << 0;
    QTest::newRow("not found") << answer(404, {{"message", "Not found"}}) << false << qint64(0) << "0 Rs" << 0;
    QTest::newRow("server error with cache") << answer(500, {{"message", "down"}}) << true << qint64(1) << "1,200 Rs"
                                             << 1;
    QTest::newRow("server error without cache") << answer(500, {{"message", "down"}}) << false << qint64(0) << "0 Rs"
                                                << 0;
  }

  void shouldReadTodaysFigures() {
    QFETCH(Json, rule);
    QFETCH(bool, readBefore);
    QFETCH(qint64, count);
    QFETCH(QString, amount);
    QFETCH(int, recent);
    // Saves one job of 1200 and reads the figures once while the backend still answers normally.
    // That read must come before the rule is injected, since it provides the figures the failed
    // read falls back on.
    if (readBefore) {
      auto model = filledForm();
      model->setTotalAmount(QStringLiteral("1200"));
      QCOMPARE(QCoro::waitFor(RepairFormSubmit::submit(model.get(), *owner_->api)).kind, Kind::Sent);
      QCOMPARE(QCoro::waitFor(RepairStats::fetch(*owner_->api)).todayCount, 1);
    }
    owner_->backend.inject(rule);
    const RepairStats stats = QCoro::waitFor(RepairStats::fetch(*owner_->api));
    QCOMPARE(stats.todayCount, count);
    QCOMPARE(RepairStats::amountText(stats.todayAmount, QStringLiteral("Rs")), amount);
    QCOMPARE(int(stats.recent.size()), recent);
  }

  void shouldShowARecentJobWithWhatItLacks_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QStringList>("lines");
    // Dates are shortened to a two-digit year, and a due moment is cut down to its day. The total
    // keeps its stored decimals, unlike the rounded figure for the day.
    QTest::newRow("whole") << Json{{"name", "Ali Raza"}, {"serial", "1001"}, {"date", "2024-03-05"},
                                   {"due_date", "2024-03-06T10:00:00Z"}, {"total_amount", "1500.50"}}
                           << QStringList{"Ali Raza", "Receipt: 1001",
                                          "05/03/24   |   Delivery: 06/03/24   |   Total: 1500.50 Rs"};
    // An unreadable date becomes today, while a missing due date leaves its place blank and a
    // missing total shows as 0.
    QTest::newRow("nothing but a word for a date")
        << Json{{"date", "yesterday"}}
        << QStringList{"No Name", "Receipt: -", "10/03/24   |   Delivery:    |   Total: 0 Rs"};
    // A date that is absent, rather than unreadable, stays blank and does not become today.
    QTest::newRow("a number for an amount") << Json{{"name", "B"}, {"serial", 7}, {"total_amount", 800}}
                                            << QStringList{"B", "Receipt: 7", "   |   Delivery:    |   Total: 800 Rs"};
  }

  void shouldShowARecentJobWithWhatItLacks() {
    QFETCH(Json, record);
    QFETCH(QStringList, lines);
    const RepairStats::Entry entry = RepairStats::entry(record, QStringLiteral("Rs"), kToday);
    // U+200E is the invisible left-to-right mark. It is removed before comparing, so the expected
    // lines can be written as plain text.
    QCOMPARE((QStringList{entry.name, entry.serial, entry.details}).replaceInStrings(QChar(0x200E), QString()), lines);
  }

  // The reset wipes the shared state, then the token and a user id are put back. getUserId()
  // answers from that id, yet both serial calls must return nothing, and the peek must not even
  // reach the backend.
  void shouldAskNoSerialWithoutTheShopSetting() {
    TestHarness::resetGlobalState();
    SessionToken::set(owner_->token);
    QVERIFY(SettingsStore::instance().set(keys::uid, QStringLiteral("owner-1")));
    QCOMPARE(RepairingService::getUserId(), std::optional<QString>(QStringLiteral("owner-1")));
    QVERIFY(!QCoro::waitFor(SerialRepairingService::peekSerial(*owner_->api)).has_value());
    QVERIFY(!QCoro::waitFor(SerialRepairingService::getNextSerial(*owner_->api)).has_value());
    QCOMPARE(owner_->requestsTo("GET", QStringLiteral("/api/serial-repairing/peek")), 0);
  }

 private:
  // A valid new job: no id and no serial yet. The spaces round the name and the comma in the total
  // are deliberate, as other tests check that they survive a refusal and are cleaned up in the
  // sent body. Changing a value here also changes expected figures such as 1500.5.
  std::unique_ptr<RepairFormModel> filledForm() {
    auto model = std::make_unique<RepairFormModel>(RepairFormModel::Values{}, QString(), std::nullopt,
                                                   QLocale(QStringLiteral("en")));
    model->setName(QStringLiteral(" Ali Raza "));
    model->setWhatsappNumber(QStringLiteral("03001234567"));
    model->setTotalAmount(QStringLiteral("1,500.50"));
    model->setAdvanceAmount(QStringLiteral("500"));
    return model;
  }

  // Held by pointer so that it is created in initTestCase and released in cleanupTestCase, both
  // while the application object exists.
  std::unique_ptr<SignedInOwner> owner_;
};

// The declaration order matters: objects are destroyed in reverse, so the test goes first, then
// the application, and the user folders outlast both. qExec returns the number of failed tests, so
// the result is zero when all pass.
ZZ_TEST_ENTRY(repair_form_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  RepairFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "repair_form_test.moc"
