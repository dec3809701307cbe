// The shift close's rules from tables: who counts blind, what the lock does, the count, the
// variance note, what the close sends and prints, and how the closed row is read back.
#include <QTest>
#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/sales/till/json_decode_safe.h"
#include "screens/sales/till/shift_close_done_view.h"
#include "screens/sales/till/shift_close_model.h"
#include "test_entries.h"
#include "till_session.h"

using Json = nlohmann::ordered_json;

namespace {

// In these tables it is the staff account whose blindness depends on the policy (second argument
// of tillSession) and the shop's settings (third).
const QString kStaffAccount = QStringLiteral("staff");

// A shift opened by Sam with `openingFloat` in the drawer and nothing since.
ShiftState openShift(PosSession session, qint64 openingFloat = 10000, qint64 pending = 0) {
  // Money is held in hundredths, so the default float of 10000 is 100.00. With nothing else in the
  // summary, the expected cash worked out locally equals the float.
  ShiftSummary summary;
  summary.openingFloat = openingFloat;
  return {.session = std::move(session),
          .shift = Json{{"shift_uuid", "s-1"}, {"opened_at", "2026-12-16T09:00:00.000"}, {"opened_by_name", "Sam"}},
          .summary = summary,
          .pending = pending};
}

void count(ShiftCloseModel& model, const QList<std::pair<double, QString>>& counts, const QString& coins) {
  for (const auto& [note, text] : counts) {
    model.setCount(note, text);
  }
  model.setCoins(coins);
}

}  // namespace

// Works on the model and on static functions directly, with no window and no backend. Qt Test
// pairs a slot with the _data slot of the same name and runs it once per row, and a QFETCH name
// has to match its column. Models are built inside the tests, so typed counts don't pass from row
// to row; SettingsStore is shared.
class ShiftCloseRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Owners never count blind; staff as their policy says, else as the shop says, else blind.
  // Until a blind count is locked nothing derived from the expected cash may show.
  void shouldHideTheExpectedCashUntilABlindCountIsLocked_data() {
    QTest::addColumn<PosSession>("session");
    QTest::addColumn<bool>("blind");
    QTest::addColumn<bool>("xReportBeforeLock");
    QTest::newRow("owner, even with a blind policy")
        << tillSession(QStringLiteral("owner"), {{"blind_close", 1}}) << false << true;
    // Policy and shop disagree in this row and the next, which shows that the policy wins: 1 over
    // 0 gives blind, 0 over 1 gives open.
    QTest::newRow("staff, blind by policy over the shop")
        << tillSession(kStaffAccount, {{"blind_close", 1}}, {{"blind_close_default", 0}}) << true << false;
    QTest::newRow("staff, open by policy over the shop")
        << tillSession(kStaffAccount, {{"blind_close", 0}}, {{"blind_close_default", 1}}) << false << true;
    QTest::newRow("staff, open by the shop")
        << tillSession(kStaffAccount, {{"blind_close", nullptr}}, {{"blind_close_default", false}}) << false << true;
    QTest::newRow("staff, blind by the shop")
        << tillSession(kStaffAccount, {{"blind_close", nullptr}}, {{"blind_close_default", true}}) << true << false;
    // With a null policy and no shop setting the answer is blind, so a session lacking both hides
    // the expected cash.
    QTest::newRow("staff, blind by default") << tillSession(kStaffAccount, {{"blind_close", nullptr}}) << true << false;
    // The permission opens the X report but leaves the count blind, so one answer can't be derived
    // from the other.
    QTest::newRow("staff allowed X reports, blind") << tillSession(kStaffAccount, {{"can_view_x_report", 1}}) << true << true;
  }
  void shouldHideTheExpectedCashUntilABlindCountIsLocked() {
    QFETCH(PosSession, session);
    QFETCH(bool, blind);
    QFETCH(bool, xReportBeforeLock);
    ShiftCloseModel model(openShift(session));
    model.setServerExpectedCash(10000);
    // One note of 100 is 10000, equal to the expected cash, so no reason is asked for and
    // canConfirm() depends on blindness alone.
    count(model, {{100, QStringLiteral("1")}}, QString());

    QCOMPARE(model.blind(), blind);
    QCOMPARE(model.revealed(), !blind);
    QCOMPARE(model.countEditable(), true);
    QCOMPARE(model.showsXReport(), xReportBeforeLock);
    QCOMPARE(model.showsServerConfirmation(), !blind);
    QCOMPARE(model.canConfirm(), !blind);

    // Open counts are locked too, and there none of the answers change. For a blind one the same
    // step reveals the figures and ends editing.
    model.lock();
    QVERIFY(model.revealed());
    // Once locked, a blind count stays as it was counted.
    QCOMPARE(model.countEditable(), !blind);
    QVERIFY(model.showsXReport());
    QVERIFY(model.showsServerConfirmation());
    QVERIFY(model.canConfirm());
  }

  void shouldCountNotesAndCoinsLeavingOutWhatIsNotThere_data() {
    QTest::addColumn<QString>("coins");
    QTest::addColumn<Json>("breakdown");
    QTest::addColumn<qint64>("counted");
    // 2 x 50 + 3 x 10 + 1.50 = 131.50, held as 13150. The blanks around the typed coins are
    // dropped, and "coins" keeps an amount, not a number of pieces.
    QTest::newRow("with coins") << QStringLiteral(" 1.5 ") << Json{{"50", 2}, {"10", 3}, {"coins", 1.5}}
                                << qint64(13150);
    QTest::newRow("no coins") << QString() << Json{{"50", 2}, {"10", 3}} << qint64(13000);
    QTest::newRow("zero coins") << QStringLiteral("0") << Json{{"50", 2}, {"10", 3}} << qint64(13000);
    QTest::newRow("unreadable coins") << QStringLiteral("abc") << Json{{"50", 2}, {"10", 3}} << qint64(13000);
  }
  void shouldCountNotesAndCoinsLeavingOutWhatIsNotThere() {
    QFETCH(QString, coins);
    QFETCH(Json, breakdown);
    QFETCH(qint64, counted);
    ShiftCloseModel model(openShift(tillSession(QStringLiteral("owner"))));
    // The 100s are typed as 0 and the 500s left blank, so neither may turn up as a key. Comparing
    // ordered_json also compares the order of keys, so 50 has to come before 10.
    count(model, {{50, QStringLiteral("2")}, {10, QStringLiteral("3")}, {100, QStringLiteral("0")}, {500, QString()}},
          coins);
    QCOMPARE(model.breakdown(), breakdown);
    QCOMPARE(model.countedCash(), counted);
    QCOMPARE(model.variance(), counted - 10000);
    QCOMPARE(model.status(), QStringLiteral("over"));
  }

  void shouldStepACountBetweenZeroAnd99999_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("after");
    QTest::newRow("up from blank") << QString() << 1 << QStringLiteral("1");
    QTest::newRow("down to zero is blank") << QStringLiteral("1") << -1 << QString();
    QTest::newRow("not below zero") << QString() << -1 << QString();
    QTest::newRow("up to the top") << QStringLiteral("99998") << 1 << QStringLiteral("99999");
    QTest::newRow("stops at the top") << QStringLiteral("99999") << 1 << QStringLiteral("99999");
    // The limit applies after the step: 123456 - 1 = 123455 is still above the top and becomes
    // 99999.
    QTest::newRow("a typed count above the top comes down")
        << QStringLiteral("123456") << -1 << QStringLiteral("99999");
  }
  void shouldStepACountBetweenZeroAnd99999() {
    QFETCH(QString, before);
    QFETCH(int, step);
    QFETCH(QString, after);
    QCOMPARE(ShiftCloseModel::stepped(before, step), after);
  }

  // With a threshold of 50.00 the variance needs a reason and a note only beyond it; the
  // close may go once both are given, and only then are they sent.
  void shouldAskForAReasonAndANoteOnlyBeyondTheThreshold_data() {
    QTest::addColumn<QString>("coins");
    QTest::addColumn<Json>("settings");
    QTest::addColumn<bool>("needed");
    // The expected cash is 100.00, so 50 in coins is 5000 hundredths short. The setting is in
    // whole currency units, and a variance equal to it passes without a note; the next row, one
    // hundredth further off, doesn't.
    QTest::newRow("-50.00 at 50.00") << QStringLiteral("50") << Json{{"variance_note_threshold", 50}} << false;
    QTest::newRow("-50.01 at 50.00") << QStringLiteral("49.99") << Json{{"variance_note_threshold", 50}} << true;
    QTest::newRow("+0.01 at the default 0") << QStringLiteral("100.01") << Json::object() << true;
    QTest::newRow("balanced at the default 0") << QStringLiteral("100") << Json::object() << false;
  }
  void shouldAskForAReasonAndANoteOnlyBeyondTheThreshold() {
    QFETCH(QString, coins);
    QFETCH(Json, settings);
    QFETCH(bool, needed);
    // An owner isn't blind, so canConfirm() answers for the reason and the note alone.
    ShiftCloseModel model(openShift(tillSession(QStringLiteral("owner"), {}, settings)));
    count(model, {}, coins);
    QCOMPARE(model.check().needed, needed);
    QCOMPARE(model.showsReasons(), needed);
    QCOMPARE(model.canConfirm(), !needed);

    model.selectReason(QStringLiteral("counting_error"));
    QCOMPARE(model.canConfirm(), !needed);
    // Length is measured without the outer blanks: 18 typed characters leave 14, which is too
    // short, while the next note leaves 15 and is enough.
    model.setNote(QStringLiteral("  fourteen chars  "));
    QCOMPARE(model.canConfirm(), !needed);
    model.setNote(QStringLiteral(" recounted twice "));
    QVERIFY(model.canConfirm());
    // The model still holds both when no note is needed, but sends neither. The note goes out as
    // typed, blanks included, whereas the Z snapshot trims it.
    QCOMPARE(model.sentReason(), needed ? std::optional(QStringLiteral("counting_error")) : std::nullopt);
    QCOMPARE(model.sentNote(), needed ? std::optional(QStringLiteral(" recounted twice ")) : std::nullopt);
  }

  void shouldWarnOfEntriesWaitingToBeSent() {
    QVERIFY(!ShiftCloseModel(openShift(tillSession(kStaffAccount))).showsPendingWarning());
    QVERIFY(ShiftCloseModel(openShift(tillSession(kStaffAccount), 0, 3)).showsPendingWarning());
  }

  // The Z snapshot: the backend's expected cash in place of the local one, the shift number
  // else the Z number, the counted cash and variance, the reason and trimmed note only when
  // needed.
  void shouldBuildTheZSnapshotFromTheCount() {
    ShiftCloseModel model(
        openShift(tillSession(kStaffAccount, {{"blind_close", 0}}, Json::object(), QStringLiteral("Front"))));
    // 2 x 50 = 10000 against the backend's 12000 gives -2000, beyond the default threshold of 0,
    // so the reason and note are needed.
    count(model, {{50, QStringLiteral("2")}}, QString());
    model.setServerExpectedCash(12000);
    model.selectReason(QStringLiteral("change_error"));
    model.setNote(QStringLiteral("  gave too much change  "));
    // A float of 10000 alone would give an expected cash of 100.0, so the 120.0 checked below has
    // to come from the backend's figure.
    ShiftSummary summary;
    summary.openingFloat = 10000;
    const Json snapshot = model.snapshotBuilder(QStringLiteral("Optics"))(summary, 7, -2000);

    const Json& header = snapshot["header"];
    QCOMPARE(header["shop"], Json("Optics"));
    QCOMPARE(header["counter"], Json("Front"));
    // The shift row has no number, so the 7 passed as the Z number appears here as well as in
    // z_seq.
    QCOMPARE(header["shift_number"], Json(7));
    QCOMPARE(header["staff"], Json("Sam"));
    QCOMPARE(header["opened_at"], Json("2026-12-16T09:00:00.000"));
    QCOMPARE(header["closed_by"], Json("Sam"));
    QCOMPARE(header["z_seq"], Json(7));
    QVERIFY(!header["closed_at"].get<std::string>().empty());
    QCOMPARE(snapshot["expected_cash"], Json(120.0));
    QCOMPARE(snapshot["cash"], (Json{{"expected", 120.0},
                                     {"counted", 100.0},
                                     {"variance", -20.0},
                                     {"reason", "change_error"},
                                     {"note", "gave too much change"}}));

    // Balanced: whatever was typed as a reason stays here.
    model.setServerExpectedCash(10000);
    const Json balanced = model.snapshotBuilder(QString())(summary, 8, 0);
    // Json() is null. The key itself has to stay, because operator[] on a const Json needs it to
    // exist and doesn't add it.
    QCOMPARE(balanced["cash"]["reason"], Json());
    QCOMPARE(balanced["cash"]["note"], Json());
  }

  void shouldReadTheXSnapshotFromTheLocalFigures() {
    ShiftCloseModel model(openShift(tillSession(QStringLiteral("owner"))));
    // A figure far from the float tells the two sources apart: the X report still shows 100.0.
    model.setServerExpectedCash(99999);
    const Json snapshot = model.xSnapshot(QStringLiteral("Optics"));
    QCOMPARE(snapshot["header"]["shift_number"], Json("-"));
    QCOMPARE(snapshot["expected_cash"], Json(100.0));
    QVERIFY(!snapshot.contains("cash"));
    QVERIFY(!snapshot["header"].contains("z_seq"));
  }

  void shouldReadTheStoredRollWidthAsItIs_data() {
    QTest::addColumn<Json>("stored");
    QTest::addColumn<int>("paperMm");
    QTest::newRow("none") << Json() << 80;
    QTest::newRow("58") << Json(58) << 58;
    QTest::newRow("76") << Json(76) << 76;
  }
  void shouldReadTheStoredRollWidthAsItIs() {
    QFETCH(Json, stored);
    QFETCH(int, paperMm);
    SettingsStore& settings = SettingsStore::instance();
    // The store outlives a single row, so "none" removes the key to make sure that the default of
    // 80 is what gets read.
    if (stored.is_null()) {
      QVERIFY(settings.remove(keys::thermalPaperMm));
    } else {
      QVERIFY(settings.set(keys::thermalPaperMm, stored.get<qint64>()));
    }
    QCOMPARE(ShiftCloseModel::storedPaperMm(), paperMm);
  }

  void shouldDecodeOnlyAJsonObject_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Json>("decoded");
    QTest::newRow("object") << QStringLiteral(R"({"header":{"z_seq":3}})") << Json{{"header", {{"z_seq", 3}}}};
    // A list and a bare string are valid JSON, yet they give the same empty object as broken or
    // empty text, so the result is an object in all five rows.
    QTest::newRow("list") << QStringLiteral("[1,2]") << Json::object();
    QTest::newRow("text") << QStringLiteral(R"("x")") << Json::object();
    QTest::newRow("not JSON") << QStringLiteral("{broken") << Json::object();
    QTest::newRow("empty") << QString() << Json::object();
  }
  void shouldDecodeOnlyAJsonObject() {
    QFETCH(QString, text);
    QFETCH(Json, decoded);
    QCOMPARE(jsonDecodeSafe(text), decoded);
  }

  // The closed row has the last word: the backend's Z number, and whether it refused.
  void shouldReadTheCloseFromTheClosedRow_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<bool>("synced");
    QTest::addColumn<qint64>("zNumber");
    QTest::addColumn<QString>("delivery");
    QTest::newRow("delivered") << Json{{"z_seq", 4}} << true << qint64(4) << QStringLiteral("pos_shift_closed_synced");
    // The outcome's own number is 4 in every row, so 57 shows that the row's z_seq wins.
    QTest::newRow("Z number given by the backend")
        << Json{{"z_seq", 57}} << true << qint64(57) << QStringLiteral("pos_shift_closed_synced");
    QTest::newRow("waiting") << Json{{"z_seq", 4}, {"remote_state", nullptr}} << false << qint64(4)
                             << QStringLiteral("pos_shift_closed_offline");
    // Waiting and refused are both unsynced with the same number; the row's remote_state sets them
    // apart.
    QTest::newRow("refused") << Json{{"z_seq", 4}, {"remote_state", "rejected"}} << false << qint64(4)
                             << QStringLiteral("pos_shift_closed_refused");
    // An empty row leaves the outcome's own 4 standing and counts as waiting, not refused.
    QTest::newRow("no number in the row")
        << Json::object() << false << qint64(4) << QStringLiteral("pos_shift_closed_offline");
  }
  void shouldReadTheCloseFromTheClosedRow() {
    QFETCH(Json, row);
    QFETCH(bool, synced);
    QFETCH(qint64, zNumber);
    QFETCH(QString, delivery);
    const CloseOutcome outcome{.zSeq = 4, .shift = row, .synced = synced};
    QCOMPARE(ShiftCloseDoneView::zNumber(outcome), zNumber);
    QCOMPARE(QString::fromLatin1(ShiftCloseDoneView::deliveryKey(outcome)), delivery);
  }
};

ZZ_TEST_ENTRY(shift_close_rules_test) {
  // Constructed first and so destroyed last, after the test and the application. QCoreApplication
  // is enough, since no widget is created.
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  ShiftCloseRulesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shift_close_rules_test.moc"
