// The till's shift life cycle against a real shop_backend: what each write leaves in the
// till's tables and the outbox for every answer the backend can give, the rules checked
// before anything is written, and how the till takes the backend's view of a shift.
#include <memory>

#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/pos/pos_session.h"
#include "services/pos/shift_math.h"
#include "services/sync/sync_service.h"
#include "test_entries.h"
#include "till_testbed.h"
#include "injected_answers.h"

namespace {

using Json = nlohmann::ordered_json;

// These constants serve both for injecting faults and for counting requests, so a check counts one
// method on one path. kLabel contains the terminal id till-1 and kLastZ the tenant id shop-1, so
// each fits only tests that keep that id.
const QString kOpen = QStringLiteral("/api/pos/shifts/open");
const QString kMovement = QStringLiteral("/api/pos/shifts/cash-movement");
const QString kClose = QStringLiteral("/api/pos/shifts/close");
const QString kCurrent = QStringLiteral("/api/pos/shifts/current");
const QString kBootstrap = QStringLiteral("/api/pos/bootstrap");
const QString kLabel = QStringLiteral("/api/pos/terminals/till-1");
const QString kLastZ = QStringLiteral("last_z_seq:shop-1");

// The code of a till failure; "" for success, the message of any other failure.
template <class T>
QString failureOf(const PosResult<T>& result) {
  if (result) {
    return QString();
  }
  // The error holds either a PosFailure or a DbError. get_if answers null for the other kind,
  // where std::get would throw, so the till's own failures are tried first and the rest is read as
  // a store error.
  if (const auto* failure = std::get_if<PosFailure>(&result.error())) {
    return failure->code();
  }
  // The prefix keeps a database error from matching an expected failure code and brings its
  // message into the output of the failed comparison.
  return QStringLiteral("store: ") + std::get<DbError>(result.error()).message;
}

// The value that travels with a failure code, such as 2000 with cash_out_above_limit. Success and
// a store error both give an invalid QVariant.
template <class T>
QVariant failureArg(const PosResult<T>& result) {
  // A success has no error to read, so the null pointer stands in for it and error() is not
  // called.
  const auto* failure = result ? nullptr : std::get_if<PosFailure>(&result.error());
  return failure ? failure->arg() : QVariant();
}

// A report snapshot as the X/Z report service will build one, reduced to what the till
// itself reads back: the header's Z number.
Json testSnapshot(const ShiftSummary& summary, qint64 zSeq, qint64 variance) {
  // closeShift gets this function as a callback and calls it with the Z number it took, so the
  // number in the header is the repository's and not the test's. The variance goes from minor to
  // currency units: -600 becomes -6.0.
  return {{"header", {{"z_seq", zSeq}, {"counter", "Front"}}},
          {"summary", summary.toJson()},
          {"variance", double(variance) / 100.0}};
}

// No shift gives an empty string, so a comparison with an expected uuid fails with a readable
// message instead of reading an empty optional.
QString uuidOf(const std::optional<Json>& shift) { return shift ? jsonText((*shift)["shift_uuid"]) : QString(); }

// The recorded request holds its body as text. Parsing it again lets the tests compare fields and
// not the formatting of the text; text that is not JSON throws.
Json bodyOf(const Json& request) { return Json::parse(request["body"].get<std::string>()); }

// Open and close bodies as another terminal of the shop, or the dashboard, sends them.
Json backendOpenBody(const char* shiftUuid, double openingFloat) {
  // The float is in currency units here, while the till's rows hold minor units: 123.45 sent in
  // this body is read back as 12345. The terminal is till-1, the till's own, which is what makes
  // such a shift collide with one the till opens.
  return {{"user_id", "shop-1"},          {"shift_uuid", shiftUuid},
          {"terminal_id", "till-1"},      {"opened_by_id", "owner-1"},
          {"opened_by_name", "Olive"},    {"opening_float", openingFloat},
          {"client_opened_at", "2026-12-01T09:00:00+05:00"}, {"business_date", "2026-12-01"}};
}
Json backendCloseBody(const QString& shiftUuid) {
  // The counted 100 is in currency units and equals the float of 10000 minor units that
  // openAccepted puts in. Sent straight to the backend, this close leaves the till's own rows
  // untouched, so the two sides disagree until the till asks.
  return {{"user_id", "shop-1"}, {"shift_uuid", shiftUuid.toStdString()}, {"terminal_id", "till-1"},
          {"z_seq", 1},          {"counted_cash", 100},                  {"z_snapshot", Json::object()}};
}

}  // namespace

// One testbed, holding the till's store and the backend, is shared by all the tests; each test
// makes its own repository on top of it. Amounts passed to the repository and read from its rows
// are minor units, amounts in request bodies are currency units. Tests prepare state through the
// testbed or the backend directly, act through the repository, then compare rows, outbox and
// recorded requests.
class PosShiftRepositoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { till_ = std::make_unique<TillTestbed>(); }
  // QtTest calls init before each data row as well as before each plain test, so a row cannot see
  // shifts, counters or faults left by the one before it.
  void init() { till_->reset(); }
  void cleanupTestCase() { till_.reset(); }

  // Each till write ends accepted, refused for good, or kept for a replay under the key
  // fixed when it was written locally: the rows, the state and the outbox say which.
  void shouldSettleEachWriteByTheBackendsAnswer_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Json>("fault");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("outcome");
    const QString accepted = QStringLiteral("accepted");
    const QString refused = QStringLiteral("refused");
    const QString kept = QStringLiteral("kept");
    // Three operations times seven answers give 21 rows. The helper names the row, for example
    // "open, 503", and streams the operation as the first column, so each line below adds the
    // remaining three: fault, online, outcome.
    for (const char* operation : {"open", "movement", "close"}) {
      const auto row = [operation](const char* name) -> QTestData& {
        return QTest::addRow("%s, %s", operation, name) << QString::fromLatin1(operation);
      };
      row("accepted") << Json() << true << accepted;
      row("422") << Json{{"status", 422}, {"body", kRefusal}} << true << refused;
      row("503") << Json{{"status", 503}} << true << kept;
      row("dropped connection") << Json{{"drop", true}} << true << kept;
      // The answer is held back for three times the live limit, so the till stops waiting first
      // and cannot know whether the write arrived. With times at 1 the delay applies to one
      // request.
      row("no answer in time")
          << Json{{"delay_ms", 3 * std::chrono::milliseconds(TillTestbed::kLiveLimit).count()}, {"times", 1}} << true
          << kept;
      // A 4xx status does not by itself mean a refusal: with this body the write is kept like a
      // 503, whereas the 422 above ends it.
      row("409 in progress") << Json{{"status", 409}, {"body", kInProgress}} << true << kept;
      // Nothing is injected in this row; the request fails because the network is off.
      row("no network") << Json() << false << kept;
    }
  }
  void shouldSettleEachWriteByTheBackendsAnswer() {
    QFETCH(QString, operation);
    QFETCH(Json, fault);
    QFETCH(bool, online);
    QFETCH(QString, outcome);
    PosShiftRepository till = till_->repository();
    const QString path = operation == u"open" ? kOpen : operation == u"movement" ? kMovement : kClose;
    QString openUuid;
    // A movement and a close need an open shift. It is opened before the fault is injected and
    // before the network goes off, so this preparing open is accepted in every row and leaves
    // nothing pending.
    if (operation != u"open") {
      openUuid = openAccepted(till);
      // The shop's Z numbers and the till's agree: the backend numbers the close as the till did.
      QVERIFY(PosLocalStore(DatabaseHelper::instance()).raiseCounters(SignedInOwner::kShop, std::nullopt, 41).ok());
      till_->control(QStringLiteral("/__test/till/shop"), Json{{"tenant_id", "shop-1"}, {"last_z_seq", 41}});
    }
    if (!fault.is_null()) {
      till_->inject(path, fault);
    }
    till_->owner.network->online = online;

    // Each branch fills these three, and the checks after the branches use them for the key, the
    // ledger state and the outbox.
    QString code;
    Json ledger;
    QString expectedKeyPrefix;
    if (operation == u"open") {
      const PosResult<ShiftState> state = QCoro::waitFor(till.openShift(Json{{"5000", 2}}, 10000));
      code = failureOf(state);
      // A refused open returns no state, so the shift's uuid is taken from the ledger row, which
      // is there for every outcome.
      ledger = TillTestbed::ledgerRow(QStringLiteral("shift_open"));
      const std::optional<Json> row = TillTestbed::shiftRow(jsonText(ledger["shift_uuid"]));
      QVERIFY(row);
      expectedKeyPrefix = QStringLiteral("shift-open-");
      // A refused open closes the local shift again. Its sync_state stays "queued" just as for a
      // kept one, so remote_state "rejected" is what tells the two apart.
      QCOMPARE((*row)["status"], Json(outcome == u"refused" ? "closed" : "open"));
      QCOMPARE((*row)["opening_float"], Json(10000));
      QCOMPARE((*row)["sync_state"], Json(outcome == u"accepted" ? "synced" : "queued"));
      QCOMPARE((*row)["remote_state"], outcome == u"refused" ? Json("rejected") : Json());
      // A kept open is a success for the till: the shift is usable at once and its own ledger row
      // is the one pending. A refusal has no state to look at.
      if (state) {
        QCOMPARE(uuidOf(state->shift), jsonText(ledger["shift_uuid"]));
        QCOMPARE(state->pending, qint64(outcome == u"kept" ? 1 : 0));
      }
      QCOMPARE(code, outcome == u"refused" ? QStringLiteral("open_rejected") : QString());
    } else if (operation == u"movement") {
      // The amount is passed as a positive number and the kind decides the sign: a pay_out of 2500
      // is stored as cash -2500. The note keeps its surrounding blanks.
      const PosResult<ShiftState> state =
          QCoro::waitFor(till.recordCashMovement(2500, std::nullopt, QStringLiteral("bank"), QStringLiteral("pay_out"),
                                                 QStringLiteral(" to the bank ")));
      code = failureOf(state);
      ledger = TillTestbed::ledgerRow(QStringLiteral("pay_out"));
      expectedKeyPrefix = QStringLiteral("cash-");
      QCOMPARE(ledger["cash"], Json(-2500));
      QCOMPARE(ledger["note"], Json(" to the bank "));
      // The till says a refused cash-out is not recorded: its cash may be out of the drawer.
      QCOMPARE(code, outcome == u"refused" ? QStringLiteral("cash_out_refused") : QString());
      // The refused call gives back a failure and no state, so the totals are read afresh. The
      // open was accepted before, which leaves the movement as the only row that can be pending.
      const PosResult<ShiftState> after = QCoro::waitFor(till.load());
      QVERIFY(after);
      // A refused movement no longer counts; a kept one counts and waits.
      QCOMPARE(after->summary->cashNet, qint64(outcome == u"refused" ? 0 : -2500));
      QCOMPARE(after->pending, qint64(outcome == u"kept" ? 1 : 0));
    } else {
      // The count of two 5000 notes is 10000, the same as the float, so there is no variance and
      // neither note nor reason is needed.
      const PosResult<CloseOutcome> closed =
          QCoro::waitFor(till.closeShift(std::nullopt, Json{{"5000", 2}}, 10000, std::nullopt, &testSnapshot,
                                         std::nullopt, std::nullopt));
      code = failureOf(closed);
      // A close succeeds for the till whatever the backend answers, refusal included; synced and
      // the row's remote_state carry the difference.
      QCOMPARE(code, QString());
      ledger = TillTestbed::ledgerRow(QStringLiteral("shift_close"));
      expectedKeyPrefix = QStringLiteral("shift-close-");
      // The Z number was taken in the closing transaction and is never given back.
      QCOMPARE(closed->zSeq, qint64(42));
      QCOMPARE(TillTestbed::meta(kLastZ), std::optional(QStringLiteral("42")));
      QCOMPARE(closed->synced, outcome == u"accepted");
      const Json& row = closed->shift;
      QCOMPARE(row["status"], Json("closed"));
      QCOMPARE(row["z_seq"], Json(42));
      QCOMPARE(Json::parse(jsonText(row["z_snapshot"]).toStdString())["header"]["z_seq"], Json(42));
      QCOMPARE(row["sync_state"], Json(outcome == u"accepted" ? "synced" : "queued"));
      QCOMPARE(row["remote_state"], outcome == u"refused" ? Json("rejected") : Json());
      // payload_json is stored as text, so it is wrapped in an object with a body field to go
      // through the same parsing as a recorded request.
      QCOMPARE(bodyOf(Json{{"body", jsonText(ledger["payload_json"]).toStdString()}})["z_seq"], Json(42));
    }
    const QString key = jsonText(ledger["idempotency_key"]);
    // A close takes its key from the shift's uuid, so one shift has one close key. An open or a
    // movement takes it from the id of its own ledger row, so two equal movements have different
    // keys.
    QCOMPARE(key, expectedKeyPrefix + (operation == u"close" ? jsonText(ledger["shift_uuid"]) : jsonText(ledger["id"])));
    // The ledger row of a refused write turns "dead", unlike the shift row, which stays "queued"
    // with remote_state "rejected".
    QCOMPARE(ledger["sync_state"], Json(outcome == u"accepted" ? "synced" : outcome == u"refused" ? "dead" : "queued"));
    const std::vector<Json> outbox = TillTestbed::outbox();
    QCOMPARE(int(outbox.size()), outcome == u"kept" ? 1 : 0);
    // The waiting entry must carry the key and body fixed in the ledger row, terminal_seq
    // included; a replay with a different key would look like a new write to the backend.
    if (outcome == u"kept") {
      QCOMPARE(outbox[0]["idempotencyKey"], Json(key.toStdString()));
      QCOMPARE(outbox[0]["body"], Json::parse(jsonText(ledger["payload_json"]).toStdString()));
      QCOMPARE(outbox[0]["body"]["terminal_seq"], ledger["terminal_seq"]);
    }
  }

  void shouldOpenWithAFloatOfZeroAndRefuseABelowZeroOne_data() {
    QTest::addColumn<qint64>("openingFloat");
    QTest::addColumn<QString>("expectedFailure");
    QTest::newRow("0") << qint64(0) << QString();
    QTest::newRow("-1") << qint64(-1) << QStringLiteral("float_invalid");
  }
  void shouldOpenWithAFloatOfZeroAndRefuseABelowZeroOne() {
    QFETCH(qint64, openingFloat);
    QFETCH(QString, expectedFailure);
    PosShiftRepository till = till_->repository();

    const PosResult<ShiftState> state = QCoro::waitFor(till.openShift(std::nullopt, openingFloat));

    QCOMPARE(failureOf(state), expectedFailure);
    // A refused float leaves neither a row nor a request, which shows that the check comes before
    // the write.
    QCOMPARE(int(TillTestbed::shiftRows().size()), expectedFailure.isEmpty() ? 1 : 0);
    QCOMPARE(till_->owner.requestsTo("POST", kOpen), expectedFailure.isEmpty() ? 1 : 0);
    if (state) {
      QCOMPARE((*state->shift)["opening_float"], Json(0));
      const Json sent = bodyOf(till_->owner.requests("POST", kOpen)[0]);
      QCOMPARE(sent["opening_float"], Json(0.0));
      // A float given without a breakdown leaves the field out of the body altogether; it is not
      // sent as null.
      QVERIFY(!sent.contains("float_breakdown"));
      QCOMPARE(sent["shift_uuid"], (*state->shift)["shift_uuid"]);
    }
  }

  void shouldRefuseASecondOpenLeavingTheFirstAlone() {
    PosShiftRepository till = till_->repository();
    const QString first = openAccepted(till);
    // The whole row is copied, so the later comparison notices a change in any column, not just in
    // the status or the float.
    const Json before = *TillTestbed::shiftRow(first);

    const PosResult<ShiftState> second = QCoro::waitFor(till.openShift(std::nullopt, 500));

    QCOMPARE(failureOf(second), QStringLiteral("shift_already_open"));
    QCOMPARE(int(TillTestbed::shiftRows().size()), 1);
    QCOMPARE(*TillTestbed::shiftRow(first), before);
    // The one request is the first open's. The second is refused from the till's own rows without
    // asking the backend.
    QCOMPARE(till_->owner.requestsTo("POST", kOpen), 1);
  }

  // The terminal already had an open shift on the backend: the new one gives way to it.
  void shouldAdoptTheBackendsOpenShiftOnAnAlreadyOpenAnswer() {
    // The shift is opened on the backend behind the till's back. The till has no local shift, so
    // its own check passes and the conflict comes to light in the backend's answer.
    QCOMPARE(till_->owner.send("POST", kOpen, backendOpenBody("server-shift", 123.45)).status, 200);
    PosShiftRepository till = till_->repository();

    const PosResult<ShiftState> state = QCoro::waitFor(till.openShift(std::nullopt, 5000));

    QCOMPARE(failureOf(state), QString());
    QCOMPARE(uuidOf(state->shift), QStringLiteral("server-shift"));
    // The adopted shift brings its own float, 123.45 as 12345, in place of the 5000 asked for
    // here. With no movements yet, the expected cash is that float.
    QCOMPARE((*state->shift)["opening_float"], Json(12345));
    QCOMPARE((*state->shift)["sync_state"], Json("synced"));
    QCOMPARE(state->summary->expectedCash(), qint64(12345));
    // The till's own attempt stays in the ledger. Its shift is closed as "superseded", which keeps
    // it apart from an open that was "rejected".
    const Json own = TillTestbed::ledgerRow(QStringLiteral("shift_open"));
    const Json superseded = *TillTestbed::shiftRow(jsonText(own["shift_uuid"]));
    QCOMPARE(superseded["status"], Json("closed"));
    QCOMPARE(superseded["remote_state"], Json("superseded"));
  }

  void shouldRecordAPettyExpenseAsCashOut() {
    PosShiftRepository till = till_->repository();
    openAccepted(till);

    const PosResult<ShiftState> state = QCoro::waitFor(till.recordCashMovement(
        15000, std::nullopt, QStringLiteral("tea"), QStringLiteral("petty_expense"), QStringLiteral("milk")));

    QCOMPARE(failureOf(state), QString());
    // The kind sent to the backend is petty_expense but the ledger type is expense. It lowers the
    // cash by 15000 and leaves net at 0, and the body carries 15000 / 100 = 150.0.
    const Json row = TillTestbed::ledgerRow(QStringLiteral("expense"));
    QCOMPARE(row["cash"], Json(-15000));
    QCOMPARE(row["net"], Json(0));
    QCOMPARE(row["reason_code"], Json("tea"));
    const Json sent = bodyOf(till_->owner.requests("POST", kMovement)[0]);
    QCOMPARE(sent["kind"], Json("petty_expense"));
    QCOMPARE(sent["amount"], Json(150.0));
    QCOMPARE(sent["note"], Json("milk"));
    QCOMPARE(sent["business_date"], (*state->shift)["business_date"]);
    QCOMPARE(state->summary->pettyExpense, qint64(15000));
  }

  // Sam may take out up to 2000.00 without a manager; a pay-in is never limited, a
  // manager's approval lifts the limit (the backend spends the approval it granted), and an
  // owner's draw is the owner's alone.
  void shouldKeepToTheCashOutRules_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("expectedFailure");
    // These two rows fix the limit as inclusive: 200000 passes and 200001 is refused.
    QTest::newRow("pay-out of the limit") << "pay_out" << qint64(200000) << false << QString();
    QTest::newRow("one minor unit above") << "pay_out" << qint64(200001) << false << "cash_out_above_limit";
    QTest::newRow("safe drop above") << "safe_drop" << qint64(250000) << false << "cash_out_above_limit";
    QTest::newRow("large pay-in") << "pay_in" << qint64(900000) << false << QString();
    QTest::newRow("above, approved") << "pay_out" << qint64(300000) << true << QString();
    // An amount of 100 is far below the limit, so the kind alone can cause these two refusals, and
    // the approval in the second does not lift it.
    QTest::newRow("owner draw by staff") << "owner_draw" << qint64(100) << false << "owner_only";
    QTest::newRow("owner draw by staff, approved") << "owner_draw" << qint64(100) << true << "owner_only";
    QTest::newRow("unknown kind") << "tip" << qint64(100) << false << "movement_kind_invalid";
    QTest::newRow("nothing") << "pay_in" << qint64(0) << false << "amount_invalid";
  }
  void shouldKeepToTheCashOutRules() {
    QFETCH(QString, kind);
    QFETCH(qint64, amount);
    QFETCH(bool, approved);
    QFETCH(QString, expectedFailure);
    // The sign-in comes before the shift is opened, so the open and the movement are both made as
    // staff, for whom the limit holds.
    till_->signInAsStaff();
    PosShiftRepository till = till_->repository();
    openAccepted(till);
    std::optional<CashOutApproval> approval;
    if (approved) {
      // The approval is granted for exactly the amount taken out, converted to currency units:
      // 300000 becomes 3000.0.
      approval = grantedCashOut(double(amount) / 100.0);
      QVERIFY(approval);
    }

    const PosResult<ShiftState> state =
        QCoro::waitFor(till.recordCashMovement(amount, approval, QStringLiteral("other"), kind, QString()));

    QCOMPARE(failureOf(state), expectedFailure);
    if (expectedFailure == u"cash_out_above_limit") {
      // The failure names the limit in currency units, 2000 for 200000 minor units.
      QCOMPARE(failureArg(state).toString(), QStringLiteral("2000"));
    }
    QCOMPARE(till_->owner.requestsTo("POST", kMovement), expectedFailure.isEmpty() ? 1 : 0);
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
    if (expectedFailure.isEmpty()) {
      // Taken by the backend: in the drawer's figures on both sides.
      const Json sent = bodyOf(till_->owner.requests("POST", kMovement)[0]);
      // value() answers null when the field is missing, so the unapproved rows check that no
      // approval id was sent.
      QCOMPARE(sent.value("approval_id", Json()), approved ? Json(approval->approvalId.toStdString()) : Json());
      // The cash-outs that pass in this table are all pay_out, so that is the type to look up for
      // anything but a pay-in.
      QCOMPARE(TillTestbed::ledgerRows(kind == u"pay_in" ? kind : QStringLiteral("pay_out"))[0]["sync_state"],
               Json("synced"));
      const Json current = Json::parse(
          till_->owner.send("GET", kCurrent + QStringLiteral("?user_id=shop-1&terminal_id=till-1")).body.toStdString());
      // The backend's own figure starts from the float of 10000. A pay_out of 200000 gives
      // -190000, so the expected cash may fall below zero, and a pay_in of 900000 gives 910000.
      QCOMPARE(ShiftMath::toPaisa(current["summary"]["expected_cash"].get<double>()),
               10000 + (kind == u"pay_in" ? amount : -amount));
    }
  }

  // An approval spent once is refused the second time: the till says the cash-out is not
  // recorded, and its rows no longer count.
  void shouldTellACashOutTheBackendRefusedIsNotRecorded() {
    till_->signInAsStaff();
    PosShiftRepository till = till_->repository();
    openAccepted(till);
    const std::optional<CashOutApproval> approval = grantedCashOut(3000);
    QVERIFY(approval);
    QVERIFY(QCoro::waitFor(till.recordCashMovement(300000, approval, QStringLiteral("other"),
                                                   QStringLiteral("pay_out"), QString())));

    // The approval is reused as it is, but the movement gets a new ledger row and so a new key.
    // The backend therefore sees a second cash-out and not a replay of the first.
    const PosResult<ShiftState> again = QCoro::waitFor(
        till.recordCashMovement(300000, approval, QStringLiteral("other"), QStringLiteral("pay_out"), QString()));

    QCOMPARE(failureOf(again), QStringLiteral("cash_out_refused"));
    const PosResult<ShiftState> after = QCoro::waitFor(till.load());
    // One cash-out counts: 10000 - 300000 = -290000. Had the refused one counted too, the figure
    // would be -590000.
    QCOMPARE(after->summary->expectedCash(), qint64(10000 - 300000));
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
  }

  void shouldRefuseAMovementWithoutAnOpenShift() {
    PosShiftRepository till = till_->repository();

    const PosResult<ShiftState> state = QCoro::waitFor(
        till.recordCashMovement(100, std::nullopt, QStringLiteral("other"), QStringLiteral("pay_in"), QString()));

    QCOMPARE(failureOf(state), QStringLiteral("no_open_shift"));
    QCOMPARE(int(TillTestbed::ledgerRows(QStringLiteral("pay_in")).size()), 0);
  }

  // The backend closed the shift under another Z number: the row and its report take it,
  // unless another shift of this terminal holds it here; the close is accepted either way.
  void shouldTakeTheBackendsZNumber_data() {
    QTest::addColumn<bool>("heldHere");
    QTest::addColumn<qint64>("expectedZ");
    QTest::newRow("free here") << false << qint64(57);
    QTest::newRow("held by another local shift") << true << qint64(42);
  }
  void shouldTakeTheBackendsZNumber() {
    QFETCH(bool, heldHere);
    QFETCH(qint64, expectedZ);
    // The backend's next number is 57 while the till, raised to 41 below, takes 42, so the close
    // meets two different numbers.
    till_->control(QStringLiteral("/__test/till/shop"), Json{{"tenant_id", "shop-1"}, {"last_z_seq", 56}});
    PosShiftRepository till = till_->repository();
    const QString shiftUuid = openAccepted(till);
    QVERIFY(PosLocalStore(DatabaseHelper::instance()).raiseCounters(SignedInOwner::kShop, std::nullopt, 41).ok());
    if (heldHere) {
      // The row is written directly to the table as a closed and synced shift of the same terminal
      // that already holds 57. Being closed, it does not stand in the way of the open shift.
      TillTestbed::exec(QStringLiteral(
          "INSERT INTO local_shifts (shift_uuid, tenant_id, terminal_id, status, opened_by_id, opened_by_name, "
          "opened_at, business_date, opening_float, z_seq, sync_state, updated_at) VALUES ('older', 'shop-1', "
          "'till-1', 'closed', 'owner-1', 'Olive', '2026-01-01T09:00:00.000', '2026-01-01', 0, 57, 'synced', "
          "'2026-01-01T18:00:00.000')"));
    }

    const PosResult<CloseOutcome> closed = QCoro::waitFor(till.closeShift(
        std::nullopt, Json::object(), 10000, std::nullopt, &testSnapshot, std::nullopt, std::nullopt));

    QCOMPARE(failureOf(closed), QString());
    QVERIFY(closed->synced);
    // zSeq reports the number the till took when closing, 42, even where the row takes 57 from the
    // answer afterwards.
    QCOMPARE(closed->zSeq, qint64(42));
    const Json row = *TillTestbed::shiftRow(shiftUuid);
    QCOMPARE(row["z_seq"], Json(expectedZ));
    QCOMPARE(row["sync_state"], Json("synced"));
    // The number inside the stored report must follow the row's, or the report and the shift would
    // show different Z numbers.
    QCOMPARE(Json::parse(jsonText(row["z_snapshot"]).toStdString())["header"]["z_seq"], Json(expectedZ));
    QCOMPARE(closed->shift["z_seq"], Json(expectedZ));
  }

  // Within the shop's threshold (5.00 here) a variance needs no reason nor note, and none
  // is sent or kept; beyond it both are needed before anything is written.
  void shouldAskForAVarianceNoteOnlyBeyondTheThreshold_data() {
    // The expected cash is the float of 10000 and the threshold is 500 minor units. 9700 is short
    // by 300 and within it; 9400 is short by 600 and 10600 over by 600, both beyond, so the
    // direction does not matter.
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("expectedFailure");
    QTest::newRow("within, with a note") << qint64(9700) << "a note that is long enough" << QString();
    QTest::newRow("beyond, no note") << qint64(9400) << QString() << "variance_note_required";
    QTest::newRow("beyond, a short note") << qint64(10600) << "short" << "variance_note_required";
    QTest::newRow("beyond, a note") << qint64(9400) << "  the till was short by six  " << QString();
  }
  void shouldAskForAVarianceNoteOnlyBeyondTheThreshold() {
    QFETCH(qint64, counted);
    QFETCH(QString, note);
    QFETCH(QString, expectedFailure);
    // The threshold reaches the till through the cached bootstrap, so it has to be stored before
    // the close is tried. It is written in currency units.
    QVERIFY(PosLocalStore(DatabaseHelper::instance())
                .cacheBootstrap(SignedInOwner::kShop, Json{{"settings", {{"variance_note_threshold", 5}}}})
                .ok());
    PosShiftRepository till = till_->repository();
    const QString shiftUuid = openAccepted(till);
    const bool beyond = counted < 9500 || counted > 10500;

    // The reason is given in every row, so a refusal here can come only from the note.
    const PosResult<CloseOutcome> closed = QCoro::waitFor(till.closeShift(
        std::nullopt, Json::object(), counted, std::nullopt, &testSnapshot,
        note.isEmpty() ? std::nullopt : std::optional(note), QStringLiteral("miscount")));

    QCOMPARE(failureOf(closed), expectedFailure);
    const Json row = *TillTestbed::shiftRow(shiftUuid);
    if (!expectedFailure.isEmpty()) {
      QCOMPARE(failureArg(closed).toInt(), 15);
      QCOMPARE(row["status"], Json("open"));
      // The refusal comes before the closing transaction, so no Z number was used up and the
      // counter was never written.
      QCOMPARE(TillTestbed::meta(kLastZ), std::nullopt);
      // No close request was sent in this case, so there is no recorded body for the checks below
      // to read.
      return;
    }
    const Json sent = bodyOf(till_->owner.requests("POST", kClose)[0]);
    QCOMPARE(sent.contains("variance_reason"), beyond);
    QCOMPARE(sent.contains("variance_note"), beyond);
    QCOMPARE(row["variance_reason"], beyond ? Json("miscount") : Json());
    // The variance note is stored trimmed, unlike the note of a cash movement, which keeps its
    // blanks.
    QCOMPARE(row["variance_note"], beyond ? Json(note.trimmed().toStdString()) : Json());
    QCOMPARE(row["variance"], Json(counted - 10000));
  }

  // The backend's figure counts only when it is the backend's word now on this shift, and
  // it is not asked while ledger rows wait.
  void shouldTakeTheBackendsExpectedCashOnlyWhenCurrent() {
    PosShiftRepository till = till_->repository();
    openAccepted(till);
    PosResult<ShiftState> state = QCoro::waitFor(till.load());
    QCOMPARE(QCoro::waitFor(till.serverExpectedCash(state.value())), std::optional<qint64>(10000));

    // This pay-in reaches the backend, whose figure is now 150.00. With the next answer failing,
    // the 100.00 from the earlier one must not be passed off as current.
    QVERIFY(QCoro::waitFor(till.recordCashMovement(5000, std::nullopt, QStringLiteral("change"),
                                                   QStringLiteral("pay_in"), QString())));
    till_->inject(kCurrent, Json{{"status", 503}});
    state = QCoro::waitFor(till.load());
    QCOMPARE(QCoro::waitFor(till.serverExpectedCash(state.value())), std::nullopt);  // the cached 100.00 is old

    till_->owner.backend.reset();  // the rule gone, and the shift with it
    till_->owner.network->online = false;
    // Recorded while offline, the movement stays in the ledger as pending. The network is then
    // switched on again, so the waiting row and not a missing connection is the reason for the
    // empty answer.
    QVERIFY(QCoro::waitFor(till.recordCashMovement(100, std::nullopt, QStringLiteral("change"),
                                                   QStringLiteral("pay_in"), QString())));
    till_->owner.network->online = true;
    state = QCoro::waitFor(till.load());
    QCOMPARE(state->pending, qint64(1));
    QCOMPARE(QCoro::waitFor(till.serverExpectedCash(state.value())), std::nullopt);
    // The reset above cleared the recorded requests as well, so the two earlier questions are not
    // counted, and zero means the backend was not asked while the row waited.
    QCOMPARE(till_->owner.requestsTo("GET", kCurrent), 0);
  }

  void shouldAnswerNoExpectedCashForAShiftTheBackendClosed() {
    PosShiftRepository till = till_->repository();
    const QString shiftUuid = openAccepted(till);
    QCOMPARE(till_->owner.send("POST", kClose, backendCloseBody(shiftUuid)).status, 200);
    // The state comes from the till's own tables, where the shift is still open, although the
    // backend has closed it.
    const PosResult<ShiftState> state = QCoro::waitFor(till.load());

    QCOMPARE(QCoro::waitFor(till.serverExpectedCash(state.value())), std::nullopt);
    // The one request shows that the backend was asked and that its answer led to the empty
    // figure, unlike the case of waiting rows, where no question is sent.
    QCOMPARE(till_->owner.requestsTo("GET", kCurrent), 1);
  }

  // A synced shift the backend no longer lists is marked, and stays open here; a shift not
  // yet synced, or a bootstrap from the response cache, changes nothing.
  void shouldMarkAShiftForceClosedOnlyWhenSynced_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<Json>("expectedRemoteState");
    QTest::newRow("synced") << "synced" << Json("force_closed");
    QTest::newRow("still queued") << "queued" << Json();
    QTest::newRow("cached bootstrap") << "cached" << Json();
  }
  void shouldMarkAShiftForceClosedOnlyWhenSynced() {
    QFETCH(QString, how);
    QFETCH(Json, expectedRemoteState);
    PosShiftRepository till = till_->repository();
    QString shiftUuid;
    // The backend has never heard of this shift, so its absence from the bootstrap says nothing
    // about a forced close.
    if (how == u"queued") {
      till_->owner.network->online = false;
      shiftUuid = uuidOf(QCoro::waitFor(till.openShift(std::nullopt, 100))->shift);
      till_->owner.network->online = true;
    } else if (how == u"cached") {
      // The order matters: the first refresh caches a bootstrap without a shift, then the shift is
      // opened, then the fault makes the next refresh fall back on that old answer. Read as
      // current, it would wrongly mark the shift.
      QCoro::waitFor(till.refreshFromServer());  // cached: no open shift
      shiftUuid = openAccepted(till);
      till_->inject(kBootstrap, Json{{"status", 503}});
    } else {
      shiftUuid = openAccepted(till);
      QCOMPARE(till_->owner.send("POST", kClose, backendCloseBody(shiftUuid)).status, 200);
    }

    QCoro::waitFor(till.refreshFromServer());

    const PosResult<ShiftState> state = QCoro::waitFor(till.load());
    // Even a shift marked force_closed is still returned as the till's open one; the mark is added
    // beside the status and does not replace it.
    QCOMPARE(uuidOf(state->shift), shiftUuid);
    QCOMPARE((*state->shift)["remote_state"], expectedRemoteState);
    QCOMPARE(state->forceClosedRemotely(), expectedRemoteState == "force_closed");
  }

  void shouldAdoptTheBackendsOpenShiftOnRefresh() {
    QCOMPARE(till_->owner.send("POST", kOpen, backendOpenBody("server-shift", 80)).status, 200);
    PosShiftRepository till = till_->repository();

    QCoro::waitFor(till.refreshFromServer());

    const PosResult<ShiftState> state = QCoro::waitFor(till.load());
    QCOMPARE(uuidOf(state->shift), QStringLiteral("server-shift"));
    QCOMPARE((*state->shift)["opening_float"], Json(8000));
    // The refresh also stores whether the signed-in user is a manager, which is true for the
    // owner.
    QCOMPARE(SettingsStore::instance().get(keys::posIsManager), std::optional(true));
  }

  // The backend's counter has no name yet: a manager gives it this terminal's; staff don't.
  void shouldSendTheStoredCounterNameFromManagersOnly_data() {
    QTest::addColumn<bool>("staff");
    QTest::newRow("owner") << false;
    QTest::newRow("staff") << true;
  }
  void shouldSendTheStoredCounterNameFromManagersOnly() {
    QFETCH(bool, staff);
    if (staff) {
      till_->signInAsStaff();
    }
    // The name goes straight into the settings and not through saveCounterName, so a PUT seen
    // later can come only from the refresh.
    QVERIFY(SettingsStore::instance().set(PosSession::counterNameKey(), QStringLiteral("Front")));
    PosShiftRepository till = till_->repository();

    QCoro::waitFor(till.refreshFromServer());

    QCOMPARE(till_->owner.requestsTo("PUT", kLabel), staff ? 0 : 1);
    if (!staff) {
      const Json request = till_->owner.requests("PUT", kLabel)[0];
      QCOMPARE(bodyOf(request), (Json{{"user_id", "shop-1"}, {"label", "Front"}}));
      QVERIFY(jsonText(request["headers"]["idempotency-key"]).startsWith(QStringLiteral("counter-name-")));
    }
    QCOMPARE(SettingsStore::instance().get(PosSession::counterNameKey()), std::optional(QStringLiteral("Front")));
  }

  // The session knows the counter's number once a bootstrap has told it, and keeps it while
  // the backend cannot be reached.
  void shouldKeepTheCountersNumberFromTheBootstrap() {
    // Registering a second device gives the shop two counters, so the expected number is 2 and
    // cannot be mistaken for that of the first till.
    const Json secondTill{{"user_id", "shop-1"}, {"device_id", "till-2"}};
    QCOMPARE(till_->owner.send("POST", QStringLiteral("/api/device/register"), secondTill).status, 200);
    // The till now acts as till-2, and its number is unknown until a bootstrap has answered for
    // that device.
    QVERIFY(SettingsStore::instance().set(keys::deviceId, QStringLiteral("till-2")));
    PosShiftRepository till = till_->repository();
    QCOMPARE(QCoro::waitFor(PosSession::load(*till_->api))->counterNumber, std::nullopt);

    QCoro::waitFor(till.refreshFromServer());
    QCOMPARE(QCoro::waitFor(PosSession::load(*till_->api))->counterNumber, std::optional<qint64>(2));

    till_->inject(kBootstrap, Json{{"drop", true}});
    QCoro::waitFor(till.refreshFromServer());
    QCOMPARE(QCoro::waitFor(PosSession::load(*till_->api))->counterNumber, std::optional<qint64>(2));
  }

  void shouldSaveATrimmedCounterName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedFailure");
    QTest::newRow("blanks around") << "  Front desk  " << QString();
    QTest::newRow("blank") << "   " << "counter_name_required";
  }
  void shouldSaveATrimmedCounterName() {
    QFETCH(QString, name);
    QFETCH(QString, expectedFailure);
    PosShiftRepository till = till_->repository();

    const PosStatus saved = QCoro::waitFor(till.saveCounterName(name));

    QCOMPARE(failureOf(saved), expectedFailure);
    // A blank name is refused before a request is made.
    QCOMPARE(till_->owner.requestsTo("PUT", kLabel), expectedFailure.isEmpty() ? 1 : 0);
    if (expectedFailure.isEmpty()) {
      QCOMPARE(SettingsStore::instance().get(PosSession::counterNameKey()), std::optional(QStringLiteral("Front desk")));
      QCOMPARE(bodyOf(till_->owner.requests("PUT", kLabel)[0])["label"], Json("Front desk"));
    }
  }

  // The close waits in the outbox, so the backend still lists the shift open: a refresh
  // does not reopen it here, and a new open goes behind the close, which reaches the
  // backend first, so that the new shift opens there too.
  void shouldKeepAShiftClosedHereThatTheBackendStillListsOpen() {
    PosShiftRepository till = till_->repository();
    const QString closedUuid = openAccepted(till);
    till_->owner.network->online = false;
    const PosResult<CloseOutcome> closed = QCoro::waitFor(till.closeShift(
        std::nullopt, Json{{"5000", 2}}, 10000, std::nullopt, &testSnapshot, std::nullopt, std::nullopt));
    QCOMPARE(failureOf(closed), QString());
    // The row is copied after the close but before the till is online again, as the state that the
    // refresh and the new open must not disturb.
    const Json closedRow = *TillTestbed::shiftRow(closedUuid);
    till_->owner.network->online = true;

    QCoro::waitFor(till.refreshFromServer());
    QCOMPARE(QCoro::waitFor(till.load())->shift, std::nullopt);
    // If the open arrived before the waiting close, the backend would answer that a shift is
    // already open, and the till would adopt the shift it has just closed.
    const PosResult<ShiftState> reopened = QCoro::waitFor(till.openShift(std::nullopt, 500));

    QCOMPARE(failureOf(reopened), QString());
    QCOMPARE((*reopened->shift)["sync_state"], Json("synced"));
    const Json kept = *TillTestbed::shiftRow(closedUuid);
    // sync_state is left out of this list because it rightly changes from "queued" to "synced"
    // once the close has been delivered.
    for (const char* column : {"status", "z_seq", "counted_cash", "count_breakdown", "z_snapshot", "closed_at"}) {
      QCOMPARE(kept[column], closedRow[column]);
    }
    QCOMPARE(kept["sync_state"], Json("synced"));
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
    QCOMPARE(till_->owner.requestsTo("POST", kClose), 1);
  }

 private:
  // A shift of 100.00 opened and accepted; its uuid.
  QString openAccepted(PosShiftRepository& till) {
    const PosResult<ShiftState> state = QCoro::waitFor(till.openShift(std::nullopt, 10000));
    // QVERIFY cannot be used in a function that returns a value, since it returns without one.
    // qFail records the failure but does not stop the caller, which goes on with an empty uuid.
    if (!state || !state->shift) {
      QTest::qFail(qPrintable(QStringLiteral("the open failed: ") + failureOf(state)), __FILE__, __LINE__);
      return QString();
    }
    return uuidOf(state->shift);
  }

  // Erin, an approver, allows sam's cash-out of `amount` (currency units) with her PIN.
  std::optional<CashOutApproval> grantedCashOut(double amount) {
    // The approver is created on the backend first, with the same PIN that the request below
    // presents. The policy flag makes her an approver.
    till_->control(QStringLiteral("/__test/till/staff"), Json{{"tenant_id", "shop-1"}, {"user_id", "erin"},
                                                             {"name", "Erin"}, {"policy", {{"is_approver", true}}},
                                                             {"pin", "5555"}});
    const ApiResult granted = QCoro::waitFor(till_->api->post(
        till_->api->resolve(QStringLiteral("/api/pos/approvals")).toString(),
        Json{{"user_id", "shop-1"}, {"approver_id", "erin"}, {"pin", "5555"}, {"action", "cash_out"},
             {"amount", amount}, {"requested_by", "sam"}}));
    // A refusal becomes an empty optional, which the callers check before using the approval.
    if (!granted.ok()) {
      return std::nullopt;
    }
    return CashOutApproval{jsonText(granted.value().body["approval_id"]), QStringLiteral("erin")};
  }

  // Held by pointer because the testbed is made in initTestCase and destroyed in cleanupTestCase,
  // not together with the test object.
  std::unique_ptr<TillTestbed> till_;
};

// Q_OBJECT is used in a .cpp here, so the moc output is included at the end of the file, after the
// class it describes; without it the meta-object code would be missing at link time.
ZZ_TEST_GUILESS_MAIN(pos_shift_repository_test, PosShiftRepositoryTest)
#include "pos_shift_repository_test.moc"
