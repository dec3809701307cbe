/*
 * Checks the decision rules behind the till dialogs by calling their models directly and comparing
 * what they return. Most tests are table driven: a `_data` slot fills rows, and QtTest runs the
 * slot of the matching name once for each row, which reads its columns through QFETCH. Backend
 * replies are built in memory as ApiResult values, so no request is sent. Sessions come from
 * tillSession, where the person at the till is "sam" and the shop is "shop-1"; several expected
 * values rest on those two ids. The tests share no state, so their order does not matter.
 */
#include <QTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/sales/till/cash_movement_model.h"
#include "screens/sales/till/counter_name_rule.h"
#include "screens/sales/till/delete_reason.h"
#include "screens/sales/till/manager_override_model.h"
#include "screens/sales/till/shift_open_model.h"
#include "services/pos/pos_failure.h"
#include "services/pos/pos_session.h"
#include "test_entries.h"
#include "till_session.h"

using Json = nlohmann::ordered_json;
using Minor = std::optional<qint64>;
using Limit = std::optional<double>;
using Note = std::optional<QString>;

namespace {

// A till session of `accountType` whose policy is the defaults with `policy` over them.
ApiResult refusal(ApiError::Kind kind, std::optional<int> status) {
  // The error turns into the failed side of ApiResult on return. A failure that never got an HTTP
  // answer passes nullopt as its status.
  ApiError error;
  error.kind = kind;
  error.status = status;
  return error;
}

// The successful counterpart of refusal(): only the body is filled in, and the rest of the
// response keeps its defaults.
ApiResult answer(const Json& body) {
  ApiResponse response;
  response.body = body;
  return response;
}

// Reduces the kinds to their codes in the same order, so that one QCOMPARE checks both which kinds
// are offered and how they are sorted.
QStringList codesOf(const QList<CashMovementKind>& kinds) {
  QStringList codes;
  for (const CashMovementKind& kind : kinds) {
    codes << kind.code;
  }
  return codes;
}

}  // namespace

// The rules the till dialogs follow, without a window.
class TillRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // A member qualifies by the role "owner" or by an is_approver that is the number 1 or the
  // boolean true. The texts "1" and "true" do not count, so a loosely typed policy cannot give the
  // right to approve. Whoever asks for the override is left out even when qualified.
  void shouldOfferOnlyOwnersAndTrueApprovers_data() {
    QTest::addColumn<Json>("member");
    QTest::addColumn<bool>("offered");
    // The id doubles as the name, because the test compares ids only.
    const auto staff = [](const char* id, const char* role, const Json& policy) {
      return Json{{"staff_id", id}, {"name", id}, {"role", role}, {"policy", policy}};
    };
    QTest::newRow("owner") << staff("olga", "owner", Json::object()) << true;
    QTest::newRow("approver 1") << staff("erin", "staff", {{"is_approver", 1}}) << true;
    QTest::newRow("approver true") << staff("erin", "staff", {{"is_approver", true}}) << true;
    QTest::newRow("approver text 1") << staff("erin", "staff", {{"is_approver", "1"}}) << false;
    QTest::newRow("approver text true") << staff("erin", "staff", {{"is_approver", "true"}}) << false;
    QTest::newRow("approver 0") << staff("erin", "staff", {{"is_approver", 0}}) << false;
    // Written out by hand because the helper above puts a policy into each member; here the key is
    // absent, which must read as "not an approver" and not fail.
    QTest::newRow("no policy") << Json{{"staff_id", "erin"}, {"name", "Erin"}, {"role", "staff"}} << false;
    // "sam" is the requester handed to approversFrom in the test, so this owner would be approving
    // their own request.
    QTest::newRow("the requester, an owner") << staff("sam", "owner", Json::object()) << false;
    QTest::newRow("the requester, an approver") << staff("sam", "staff", {{"is_approver", 1}}) << false;
  }
  void shouldOfferOnlyOwnersAndTrueApprovers() {
    QFETCH(Json, member);
    QFETCH(bool, offered);
    // With a single member in the list, the size of the result alone tells whether that member is
    // offered. A failed QCOMPARE leaves the test, so first() is not reached on an empty list.
    const QList<OverrideApprover> approvers = ManagerOverrideModel::approversFrom({member}, QStringLiteral("sam"));
    QCOMPARE(approvers.size(), offered ? 1 : 0);
    if (offered) {
      QCOMPARE(approvers.first().staffId, QString::fromStdString(member["staff_id"].get<std::string>()));
    }
  }

  // Bo, who does not qualify, stands between two who do: after he is dropped, Ada must still come
  // before Cy. The owner is not moved ahead of the approver.
  void shouldKeepTheCachedOrderOfApprovers() {
    // nlohmann reads a braced list of pairs that each begin with a string as an object, which is
    // how these nested braces become members and policies.
    const std::vector<Json> staff{{{"staff_id", "a"}, {"name", "Ada"}, {"role", "staff"}, {"policy", {{"is_approver", 1}}}},
                                  {{"staff_id", "b"}, {"name", "Bo"}, {"role", "staff"}, {"policy", Json::object()}},
                                  {{"staff_id", "c"}, {"name", "Cy"}, {"role", "owner"}, {"policy", Json::object()}}};
    const QList<OverrideApprover> approvers = ManagerOverrideModel::approversFrom(staff, QStringLiteral("sam"));
    QCOMPARE(approvers.size(), 2);
    QCOMPARE(approvers.at(0).name, QStringLiteral("Ada"));
    QVERIFY(!approvers.at(0).isOwner());
    QCOMPARE(approvers.at(1).name, QStringLiteral("Cy"));
    QVERIFY(approvers.at(1).isOwner());
  }

  // The length is judged after trimming: " 1234 " has six characters and passes with four, while
  // four blanks shrink to nothing and fail. A good PIN is still refused as long as no approver is
  // chosen.
  void shouldSendAPinOnlyWhenItCanBeOne_data() {
    QTest::addColumn<bool>("approverChosen");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("four digits") << true << QStringLiteral("1234") << true;
    QTest::newRow("blanks around") << true << QStringLiteral(" 1234 ") << true;
    QTest::newRow("three digits") << true << QStringLiteral("123") << false;
    QTest::newRow("four blanks") << true << QStringLiteral("    ") << false;
    QTest::newRow("no approver") << false << QStringLiteral("1234") << false;
  }
  void shouldSendAPinOnlyWhenItCanBeOne() {
    QFETCH(bool, approverChosen);
    QFETCH(QString, pin);
    QFETCH(bool, sendable);
    const std::optional<QString> approver =
        approverChosen ? std::optional<QString>(QStringLiteral("erin")) : std::nullopt;
    // A null pointer means that the PIN may be sent; otherwise the result is a message key. A
    // missing approver and a PIN that is too short share the same key.
    const char* problem = ManagerOverrideModel::pinProblem(approver, pin);
    QCOMPARE(problem == nullptr, sendable);
    if (!sendable) {
      QCOMPARE(QString::fromLatin1(problem), QStringLiteral("pos_override_enter_pin"));
    }
  }

  // The shop's id goes out as user_id and the person at the till as requested_by. The PIN " 5555 "
  // is sent as "5555", and the reason given in the request is not part of the body.
  void shouldAskWithTheTrimmedPinInTheBackendsOrder() {
    const Json body = ManagerOverrideModel::requestBody(
        tillSession(QStringLiteral("staff")), QStringLiteral("erin"), QStringLiteral(" 5555 "),
        {.action = QStringLiteral("cash_out"), .reason = QStringLiteral("why"), .amount = 2500});
    // ordered_json keeps its members in a sequence and compares them in that order, so the same
    // keys in another order would fail here.
    QCOMPARE(body, (Json{{"user_id", "shop-1"}, {"approver_id", "erin"}, {"pin", "5555"}, {"action", "cash_out"},
                         {"amount", 2500.0}, {"requested_by", "sam"}}));
    // nlohmann holds 2500 and 2500.0 to be equal, so the comparison above would also accept an
    // integer. This line pins the amount to a floating-point number.
    QVERIFY(body["amount"].is_number_float());
  }

  // An answer grants the override only with an approval_id that is present and not null; "success"
  // alone is not enough. Statuses 401 and 429 have messages of their own, while 422, 503 and
  // failures without a status share one. An empty messageKey marks the row that is granted.
  void shouldReadTheBackendsAnswer_data() {
    QTest::addColumn<ApiResult>("result");
    QTest::addColumn<QString>("messageKey");
    QTest::newRow("granted") << answer({{"success", true}, {"approval_id", "ap-1"}, {"approved_by", "erin"},
                                        {"approved_by_name", "Erin"}})
                             << QString();
    QTest::newRow("no approval id") << answer({{"success", true}}) << QStringLiteral("pos_err_generic");
    QTest::newRow("null approval id") << answer({{"approval_id", nullptr}}) << QStringLiteral("pos_err_generic");
    // A body that is valid JSON but no object must end in the generic message, not in an exception
    // from looking up a key.
    QTest::newRow("not an object") << answer(Json::array()) << QStringLiteral("pos_err_generic");
    QTest::newRow("401") << refusal(ApiError::Kind::Http, 401) << QStringLiteral("pos_override_wrong_pin");
    QTest::newRow("429") << refusal(ApiError::Kind::Http, 429) << QStringLiteral("pos_override_too_many");
    QTest::newRow("422") << refusal(ApiError::Kind::Http, 422) << QStringLiteral("pos_override_needs_internet");
    QTest::newRow("503") << refusal(ApiError::Kind::Http, 503) << QStringLiteral("pos_override_needs_internet");
    QTest::newRow("no connection") << refusal(ApiError::Kind::Connection, std::nullopt)
                                   << QStringLiteral("pos_override_needs_internet");
    QTest::newRow("timeout") << refusal(ApiError::Kind::Timeout, std::nullopt)
                             << QStringLiteral("pos_override_needs_internet");
  }
  void shouldReadTheBackendsAnswer() {
    QFETCH(ApiResult, result);
    QFETCH(QString, messageKey);
    const OverrideAnswer read = ManagerOverrideModel::answerOf(result);
    // A refusal carries no approval, so the test has to stop here: the checks below dereference
    // read.granted.
    if (!messageKey.isEmpty()) {
      QVERIFY(!read.granted);
      QCOMPARE(QString::fromLatin1(read.messageKey), messageKey);
      return;
    }
    QVERIFY(read.granted);
    QVERIFY(read.granted->approved);
    QVERIFY(!read.granted->pending);
    QCOMPARE(read.granted->approvalId, QStringLiteral("ap-1"));
    QCOMPARE(read.granted->approvedBy, QStringLiteral("erin"));
    QCOMPARE(read.granted->approvedByName, QStringLiteral("Erin"));
  }

  // Steps: "+<note>" taps a banknote, "=<text>" types the float, "clear" clears.
  void shouldAddUpTheFloatAndKeepItsNotesOnlyWhenTheyMakeItUp_data() {
    // The breakdown survives only while notes alone make up the float: 5000 + 5000 + 100 gives the
    // text "10100", 1010000 minor units and the counts {"5000": 2, "100": 1}. A null breakdown
    // stands for none. Typing an amount drops the notes, and clearing allows them to count again.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("floatText");
    QTest::addColumn<qint64>("openingFloat");
    QTest::addColumn<Json>("breakdown");
    QTest::newRow("notes alone") << QStringList{"+5000", "+5000", "+100"} << QStringLiteral("10100")
                                 << qint64(1010000) << Json{{"5000", 2}, {"100", 1}};
    QTest::newRow("typed, then a note") << QStringList{"=250", "+100"} << QStringLiteral("350") << qint64(35000)
                                        << Json();
    // 120.50 and a note of 10 make 130.50, yet the float becomes 131, or 13100 minor units: the
    // half is rounded up to a whole unit, not cut off.
    QTest::newRow("typed cents are dropped") << QStringList{"=120.50", "+10"} << QStringLiteral("131")
                                             << qint64(13100) << Json();
    // Typing replaces what the notes had added, so the result is 500 and not 1000. The notes are
    // forgotten even though the typed amount equals their sum.
    QTest::newRow("typed after notes") << QStringList{"+500", "=500"} << QStringLiteral("500") << qint64(50000)
                                       << Json();
    QTest::newRow("cleared") << QStringList{"+1000", "+50", "clear"} << QStringLiteral("0") << qint64(0) << Json();
    QTest::newRow("notes after a clear") << QStringList{"=75", "clear", "+20", "+20"} << QStringLiteral("40")
                                         << qint64(4000) << Json{{"20", 2}};
    QTest::newRow("typed zero") << QStringList{"=0"} << QStringLiteral("0") << qint64(0) << Json();
  }
  void shouldAddUpTheFloatAndKeepItsNotesOnlyWhenTheyMakeItUp() {
    QFETCH(QStringList, steps);
    QFETCH(QString, floatText);
    QFETCH(qint64, openingFloat);
    QFETCH(Json, breakdown);
    // A default session supplies the notes on offer. No counter name is asked for, so a problem
    // reported below could only come from the float.
    ShiftOpenModel model(PosSession{}.denominations(), false, QString());
    for (const QString& step : steps) {
      if (step == QLatin1String("clear")) {
        model.clear();
      } else if (step.startsWith(QLatin1Char('+'))) {
        // mid(1) cuts off the marker, here as in the typed step below.
        model.addNote(step.mid(1).toDouble());
      } else {
        model.typeFloat(step.mid(1));
      }
    }
    QCOMPARE(model.floatText(), floatText);
    QCOMPARE(model.problem(), nullptr);
    const ShiftOpening opening = model.opening();
    QCOMPARE(opening.openingFloat, openingFloat);
    // A missing breakdown is turned into a null Json, which equals the Json() in the rows that
    // expect none.
    QCOMPARE(opening.breakdown.value_or(Json()), breakdown);
  }

  // The badge on a note shows how often it was tapped. Clearing must reset each count as well as
  // the sum, or the badges would show notes that are no longer in the float.
  void shouldCountTheBadgesOfEachNote() {
    ShiftOpenModel model({5000, 100}, false, QString());
    model.addNote(5000);
    model.addNote(5000);
    model.addNote(100);
    QCOMPARE(model.notes(5000), 2);
    QCOMPARE(model.notes(100), 1);
    model.clear();
    QCOMPARE(model.notes(5000), 0);
    QCOMPARE(model.notes(100), 0);
  }

  // Zero is a valid float but an empty text is not, so a drawer without cash has to be stated.
  // "1,500" is accepted with its comma. The counter name matters only when one is needed, and
  // blanks do not count as a name.
  void shouldRefuseAFloatOrACounterNameBeforeAnythingIsWritten_data() {
    QTest::addColumn<QString>("floatText");
    QTest::addColumn<bool>("needsCounterName");
    QTest::addColumn<QString>("counterName");
    QTest::addColumn<QString>("problem");
    QTest::newRow("negative") << QStringLiteral("-5") << false << QString() << QStringLiteral("pos_err_float_invalid");
    QTest::newRow("not a number") << QStringLiteral("ten") << false << QString()
                                  << QStringLiteral("pos_err_float_invalid");
    QTest::newRow("empty") << QString() << false << QString() << QStringLiteral("pos_err_float_invalid");
    QTest::newRow("zero") << QStringLiteral("0") << false << QString() << QString();
    QTest::newRow("thousands commas") << QStringLiteral("1,500") << false << QString() << QString();
    QTest::newRow("blank counter name") << QStringLiteral("100") << true << QStringLiteral("   ")
                                        << QStringLiteral("pos_err_counter_name_required");
    QTest::newRow("counter named") << QStringLiteral("100") << true << QStringLiteral("Front") << QString();
    QTest::newRow("no name needed") << QStringLiteral("100") << false << QString() << QString();
  }
  void shouldRefuseAFloatOrACounterNameBeforeAnythingIsWritten() {
    QFETCH(QString, floatText);
    QFETCH(bool, needsCounterName);
    QFETCH(QString, counterName);
    QFETCH(QString, problem);
    ShiftOpenModel model({100}, needsCounterName, counterName);
    model.typeFloat(floatText);
    // fromLatin1 turns a null pointer into a null QString, which equals the empty problem of the
    // rows that are accepted.
    QCOMPARE(QString::fromLatin1(model.problem()), problem);
  }

  // A tab counts as blank just like a space, while blanks around a real name do not stop it from
  // being saved.
  void shouldRefuseABlankCounterName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks") << QStringLiteral("  \t ") << false;
    QTest::newRow("name with blanks around") << QStringLiteral("  Front desk ") << true;
  }
  void shouldRefuseABlankCounterName() {
    QFETCH(QString, name);
    QFETCH(bool, saved);
    // Both questions are put to the same name so that they cannot drift apart: a name that may not
    // be saved must also have a message to show.
    QCOMPARE(CounterNameRule::maySave(name), saved);
    QCOMPARE(QString::fromLatin1(CounterNameRule::problem(name)),
             saved ? QString() : QStringLiteral("pos_err_counter_name_required"));
  }

  // An "admin" account counts as an owner here. The additional kind comes after the four that
  // staff also have, and the comparison is sensitive to that order.
  void shouldOfferTheOwnersDrawOnlyToAnOwner_data() {
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QStringList>("kinds");
    const QStringList everyone{"petty_expense", "pay_in", "pay_out", "safe_drop"};
    QTest::newRow("owner") << QStringLiteral("owner") << (everyone + QStringList{"owner_draw"});
    QTest::newRow("admin") << QStringLiteral("admin") << (everyone + QStringList{"owner_draw"});
    QTest::newRow("staff") << QStringLiteral("staff") << everyone;
  }
  void shouldOfferTheOwnersDrawOnlyToAnOwner() {
    QFETCH(QString, accountType);
    QFETCH(QStringList, kinds);
    CashMovementModel model(tillSession(accountType));
    QCOMPARE(codesOf(model.kinds()), kinds);
    // Selecting a kind that is not on offer has no effect: a staff model stays on petty_expense,
    // the kind it starts with.
    model.selectKind(QStringLiteral("owner_draw"));
    QCOMPARE(model.kind().code, kinds.contains(QStringLiteral("owner_draw")) ? QStringLiteral("owner_draw")
                                                                               : QStringLiteral("petty_expense"));
  }

  // Each kind brings its own starting category. A safe drop and an owner's draw use their own code
  // as the category and show no choice.
  void shouldFollowTheKindWithItsCategories_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("showsCategories");
    QTest::newRow("petty expense") << QStringLiteral("petty_expense") << QStringLiteral("tea_refreshments") << true;
    QTest::newRow("pay in") << QStringLiteral("pay_in") << QStringLiteral("float_topup") << true;
    QTest::newRow("pay out") << QStringLiteral("pay_out") << QStringLiteral("vendor_payment") << true;
    QTest::newRow("safe drop") << QStringLiteral("safe_drop") << QStringLiteral("safe_drop") << false;
    QTest::newRow("owner draw") << QStringLiteral("owner_draw") << QStringLiteral("owner_draw") << false;
  }
  void shouldFollowTheKindWithItsCategories() {
    QFETCH(QString, kind);
    QFETCH(QString, category);
    QFETCH(bool, showsCategories);
    CashMovementModel model(tillSession(QStringLiteral("owner")));
    // Chosen before the kind, so that each row shows the kind's own category taking over from
    // whatever was selected earlier. This holds for petty_expense too, although the model is
    // already on it.
    model.selectCategory(QStringLiteral("cleaning"));
    model.selectKind(kind);
    QCOMPARE(model.kind().code, kind);
    QCOMPARE(model.category(), category);
    QCOMPARE(model.showsCategories(), showsCategories);
    // The amount is in minor units, so 25050 stands for 250.50. The note is handed on with its
    // blanks, and a new movement carries no approval.
    const CashMovement movement = model.movement(25050, QStringLiteral(" milk "));
    QCOMPARE(movement.kind, kind);
    QCOMPARE(movement.category, category);
    QCOMPARE(movement.amount, qint64(25050));
    QCOMPARE(movement.note, QStringLiteral(" milk "));
    QVERIFY(!movement.approval);
  }

  // "float_topup" belongs to pay_in and the model is on petty_expense, so the second choice is
  // ignored and "transport" stays instead of falling back to the starting category.
  void shouldChooseOnlyACategoryOfTheKind() {
    CashMovementModel model(tillSession(QStringLiteral("staff")));
    model.selectCategory(QStringLiteral("transport"));
    QCOMPARE(model.category(), QStringLiteral("transport"));
    model.selectCategory(QStringLiteral("float_topup"));
    QCOMPARE(model.category(), QStringLiteral("transport"));
  }

  // The limit is shown to staff for the three kinds that take cash out of the drawer. Paying in
  // has none, and an owner sees none even when the policy holds a figure.
  void shouldRemindOfTheLimitOnlyWhenCashGoesOut_data() {
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<Json>("policy");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Limit>("limit");
    const Json limited{{"max_cash_out_amount", 2000}};
    QTest::newRow("staff, petty expense") << QStringLiteral("staff") << limited << QStringLiteral("petty_expense")
                                          << Limit(2000);
    QTest::newRow("staff, pay out") << QStringLiteral("staff") << limited << QStringLiteral("pay_out")
                                    << Limit(2000);
    QTest::newRow("staff, safe drop") << QStringLiteral("staff") << limited << QStringLiteral("safe_drop")
                                      << Limit(2000);
    QTest::newRow("staff, pay in") << QStringLiteral("staff") << limited << QStringLiteral("pay_in")
                                   << Limit();
    // tillSession writes this null over the default, so the key is there without a value, and that
    // means no limit.
    QTest::newRow("staff without a limit") << QStringLiteral("staff") << Json{{"max_cash_out_amount", nullptr}}
                                           << QStringLiteral("pay_out") << Limit();
    QTest::newRow("owner") << QStringLiteral("owner") << limited << QStringLiteral("pay_out")
                           << Limit();
  }
  void shouldRemindOfTheLimitOnlyWhenCashGoesOut() {
    QFETCH(QString, accountType);
    QFETCH(Json, policy);
    QFETCH(QString, kind);
    QFETCH(Limit, limit);
    CashMovementModel model(tillSession(accountType, policy));
    model.selectKind(kind);
    // Comparing optionals keeps "no limit" apart from a limit of 0.
    QCOMPARE(model.limitHint(), limit);
  }

  // Text becomes whole minor units, a hundred to the unit: "1,250.50" gives 125050. Whatever does
  // not come to at least 1 gives no amount, the same answer as for text that is no number.
  void shouldTakeAnAmountOfAtLeastOneMinorUnit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Minor>("amount");
    QTest::newRow("with cents") << QStringLiteral("250.50") << Minor(25050);
    QTest::newRow("thousands commas") << QStringLiteral("1,250.50") << Minor(125050);
    QTest::newRow("blanks around") << QStringLiteral(" 40 ") << Minor(4000);
    QTest::newRow("one minor unit") << QStringLiteral("0.01") << Minor(1);
    // 0.004 is 0.4 of a minor unit, which would come to nothing, so it is refused like zero.
    QTest::newRow("below one minor unit") << QStringLiteral("0.004") << Minor();
    QTest::newRow("zero") << QStringLiteral("0") << Minor();
    QTest::newRow("empty") << QString() << Minor();
    QTest::newRow("negative") << QStringLiteral("-20") << Minor();
    QTest::newRow("not a number") << QStringLiteral("abc") << Minor();
  }
  void shouldTakeAnAmountOfAtLeastOneMinorUnit() {
    QFETCH(QString, text);
    QFETCH(Minor, amount);
    QCOMPARE(CashMovementModel::amountOf(text), amount);
  }

  // Only the two refusals about cash going out lead to a manager's approval; the other codes are
  // simply reported as failures.
  void shouldAskForApprovalOnlyForARefusedCashOut_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("asks");
    QTest::newRow("above the limit") << QStringLiteral("cash_out_above_limit") << true;
    QTest::newRow("not permitted") << QStringLiteral("cash_out_not_permitted") << true;
    QTest::newRow("no open shift") << QStringLiteral("no_open_shift") << false;
    QTest::newRow("owner only") << QStringLiteral("owner_only") << false;
  }
  void shouldAskForApprovalOnlyForARefusedCashOut() {
    QFETCH(QString, code);
    QFETCH(bool, asks);
    QCOMPARE(CashMovementModel::asksApproval(PosFailure(code)), asks);
  }

  // Only "other" requires a note, of at least three characters once trimmed. The remaining codes
  // may go without, and a note of nothing but blanks is sent as no note at all.
  void shouldGiveADeleteReasonOnlyWithTheNoteItNeeds_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("mayConfirm");
    QTest::addColumn<Note>("sent");
    const Note none;
    QTest::newRow("at once") << QStringLiteral("wrong_item") << QString() << true << none;
    QTest::newRow("other, two letters") << QStringLiteral("other") << QStringLiteral("ab") << false << none;
    // Six characters long, but only "ab" is left after trimming, so the length must not be taken
    // from the raw text.
    QTest::newRow("other, two letters in blanks") << QStringLiteral("other") << QStringLiteral("  ab  ") << false << none;
    QTest::newRow("other, three letters") << QStringLiteral("other") << QStringLiteral(" abc ") << true
                                          << Note(QStringLiteral("abc"));
    QTest::newRow("blanks only") << QStringLiteral("duplicate_entry") << QStringLiteral("   ") << true << none;
    QTest::newRow("trimmed") << QStringLiteral("payment_failed") << QStringLiteral("  card declined \n") << true
                             << Note(QStringLiteral("card declined"));
  }
  void shouldGiveADeleteReasonOnlyWithTheNoteItNeeds() {
    QFETCH(QString, code);
    QFETCH(QString, note);
    QFETCH(bool, mayConfirm);
    QFETCH(Note, sent);
    QCOMPARE(DeleteReason::mayConfirm(code, note), mayConfirm);
    // A pair that may not be confirmed has no reason to send, so `sent` is compared for the
    // accepted rows only.
    if (mayConfirm) {
      const DeleteReason reason = DeleteReason::of(code, note);
      QCOMPARE(reason.code, code);
      QCOMPARE(reason.note, sent);
    }
  }

  // The whole list is compared, so adding, renaming or moving a code has to be matched here.
  // "other" closes the list and is the code that demands a note.
  void shouldOfferTheReasonsInTheirOrderWithOtherLast() {
    QCOMPARE(DeleteReason::codes(),
             (QStringList{QStringLiteral("wrong_item"), QStringLiteral("wrong_price"),
                          QStringLiteral("customer_cancelled"), QStringLiteral("duplicate_entry"),
                          QStringLiteral("payment_failed"), QStringLiteral("test_entry"), QStringLiteral("other")}));
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it; without that the program would not link.
ZZ_TEST_GUILESS_MAIN(till_rules_test, TillRulesTest)

#include "till_rules_test.moc"
