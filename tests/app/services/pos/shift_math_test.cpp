/*
 * Checks the arithmetic of a shift on plain values, with no database or backend: rounding to minor
 * units, folding ledger rows into a ShiftSummary, its JSON report, the cash count and the rules on
 * a variance. Most tests are tables whose _data slot feeds the slot of the same name. For the
 * fold, ledgerRow builds the input, figures flattens the resulting summary, and figuresWith builds
 * the expected one, so a case names just what isn't 0 and the rest is still checked. A seeded
 * random test then checks that the drawer's cash always agrees with the rows.
 */
#include <QRandomGenerator>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "services/pos/shift_math.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// A ledger row as the local store reads it: every column, the unset amounts 0 and the
// unset texts null, with `columns` written over them.
Json ledgerRow(const char* kind, const Json& columns = Json::object()) {
  // The rows of a case share id and terminal_seq, so the totals expected below count rows with
  // equal ids separately. Unless a case says otherwise, kim is the actor, and amounts are in minor
  // units.
  Json row = {{"id", "row"},           {"tenant_id", "shop-1"}, {"shift_uuid", "shift-1"}, {"kind", kind},
              {"ref_sale_id", nullptr}, {"serial", nullptr},     {"actor_id", "kim"},       {"actor_name", "Kim"},
              {"gross", 0},             {"discount", 0},         {"net", 0},                {"cash", 0},
              {"card", 0},              {"bank", 0},             {"wallet", 0},             {"other", 0},
              {"reason_code", nullptr}, {"note", nullptr},       {"terminal_seq", 1},       {"sync_state", "queued"}};
  // A null in the given columns overwrites as well, which is how a case makes a row without a
  // kind.
  row.update(columns);
  return row;
}

// Takes a JSON array apart into the vector that summarize wants, since the table column holds the
// rows as one JSON value.
std::vector<Json> rowsOf(const Json& list) { return {list.begin(), list.end()}; }

// Every figure of a summary by its field name, so that a case states all of them.
Json figures(const ShiftSummary& s) {
  // Each actor becomes a list of id, name, bills, net and discount, in the summary's own order, so
  // a wrong order of the actors fails the comparison too.
  Json actors = Json::array();
  for (const ActorTotals& a : s.byActor) {
    actors.push_back({a.actorId.toStdString(), a.actorName.toStdString(), a.bills, a.net, a.discount});
  }
  // A field added to ShiftSummary has to be added here as well, or no case of the fold will check
  // it.
  return {{"openingFloat", s.openingFloat}, {"bills", s.bills},       {"gross", s.gross},
          {"discount", s.discount},         {"net", s.net},           {"advances", s.advances},
          {"balances", s.balances},         {"returns", s.returns},   {"voidCount", s.voidCount},
          {"voidAmount", s.voidAmount},     {"cash", s.cash},         {"card", s.card},
          {"bank", s.bank},                 {"wallet", s.wallet},     {"other", s.other},
          {"pettyExpense", s.pettyExpense}, {"payIn", s.payIn},       {"payOut", s.payOut},
          {"safeDrop", s.safeDrop},         {"ownerDraw", s.ownerDraw}, {"cashNet", s.cashNet},
          {"byActor", actors}};
}

// The figures of an empty summary with `changes` written over them.
Json figuresWith(const Json& changes) {
  // An ordered_json object compares its keys in order. Starting from the empty summary keeps the
  // order of figures, because update replaces a present key in its place; a case may therefore
  // list its changes in any order. A misspelt key would be appended and fail the comparison.
  Json expected = figures(ShiftSummary{});
  expected.update(changes);
  return expected;
}

}  // namespace

// The till's arithmetic: a shift's totals from its ledger rows, the summary's report form,
// a cash count, and the rules on a drawer's variance.
class ShiftMathTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldConvertAmountsToMinorUnits_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("paisa");
    // The nearest double is a little under 1.005, so the result is 100 and not 101.
    QTest::newRow("a half below in binary") << 1.005 << qint64(100);
    QTest::newRow("a half above in binary") << 12.345 << qint64(1235);
    // 0.125 is exact in binary and gives 12.5, a true tie, which goes to 13; the negative tie in
    // the next row goes from -0.5 to -1.
    QTest::newRow("an exact half away from zero") << 0.125 << qint64(13);
    QTest::newRow("a negative half away from zero") << -0.005 << qint64(-1);
    QTest::newRow("a negative amount") << -12.34 << qint64(-1234);
    QTest::newRow("zero") << 0.0 << qint64(0);
  }
  void shouldConvertAmountsToMinorUnits() {
    QFETCH(double, amount);
    QFETCH(qint64, paisa);
    QCOMPARE(ShiftMath::toPaisa(amount), paisa);
  }

  // The arguments here are integers, where the table above passes doubles. The sign is kept: -7
  // gives -700.
  void shouldMultiplyWholeAmountsExactly() {
    QCOMPARE(ShiftMath::toPaisa(250), qint64(25000));
    QCOMPARE(ShiftMath::toPaisa(-7), qint64(-700));
    // Beyond double precision's whole numbers, where a product in doubles would round.
    QCOMPARE(ShiftMath::toPaisa(qint64(90071992547409)), qint64(9007199254740900));
    QCOMPARE(ShiftMath::toPaisa(qint64(90071992547411)), qint64(9007199254741100));
  }

  void shouldFoldTheLedgerIntoTotals_data() {
    QTest::addColumn<qint64>("openingFloat");
    QTest::addColumn<Json>("rows");
    QTest::addColumn<Json>("changes");  // the figures that are not 0
    // Json::array is spelled out for a list of one, because braces around a single JSON value may
    // copy it instead of wrapping it.
    QTest::newRow("only the open row") << qint64(50000) << Json::array({ledgerRow("shift_open")})
                                       << Json{{"openingFloat", 50000}};
    // The drawer moves by 120 - 15 + 100 = 205; the card sale adds to gross and net but not to
    // cashNet. The expense is stored as -15 and reported as a positive 15.
    QTest::newRow("sales, an expense and a pay-in")
        << qint64(500)
        << Json{ledgerRow("shift_open"), ledgerRow("sale", {{"gross", 120}, {"net", 120}, {"cash", 120}}),
                ledgerRow("sale", {{"gross", 80}, {"net", 80}, {"card", 80}}),
                ledgerRow("expense", {{"cash", -15}, {"reason_code", "tea"}}), ledgerRow("pay_in", {{"cash", 100}})}
        << Json{{"openingFloat", 500}, {"bills", 2},       {"gross", 200},   {"net", 200},
                {"cash", 120},         {"card", 80},       {"pettyExpense", 15}, {"payIn", 100},
                {"cashNet", 205},      {"byActor", {{"kim", "Kim", 2, 200, 0}}}};
    // Its gross, net and card are dropped and it makes no bill and no actor, yet its 300 still
    // reach cashNet, so the expected cash counts the row even where the tender totals don't.
    QTest::newRow("a row without kind adds only its cash")
        << qint64(0)
        << Json::array({ledgerRow("", {{"kind", nullptr}, {"gross", 900}, {"net", 900}, {"cash", 300}, {"card", 600}})})
        << Json{{"cashNet", 300}};
    // Rows are grouped by actor_id, and the first row gives the name: kim stays Kim with 100 + 50
    // = 150 net and 6 discount. Lee's 400 come first although that row is the last.
    QTest::newRow("an actor under the first name, the larger seller first")
        << qint64(0)
        << Json{ledgerRow("sale", {{"net", 100}, {"discount", 5}, {"card", 100}}),
                ledgerRow("sale", {{"actor_name", "Kimberly"}, {"net", 50}, {"discount", 1}, {"card", 50}}),
                ledgerRow("sale", {{"actor_id", "lee"}, {"actor_name", "Lee"}, {"net", 400}, {"card", 400}})}
        << Json{{"bills", 3}, {"discount", 6}, {"net", 550}, {"card", 550},
                {"byActor", {{"lee", "Lee", 1, 400, 0}, {"kim", "Kim", 2, 150, 6}}}};
    // The void takes the 1000 back out of the cash tender and out of cashNet, so both end at 0 and
    // aren't named. Bills, gross, net and the seller's totals keep the sale, and the void is
    // reported beside them with a positive amount.
    QTest::newRow("a voided cash sale")
        << qint64(0)
        << Json{ledgerRow("sale", {{"gross", 1000}, {"net", 1000}, {"cash", 1000}}),
                ledgerRow("void", {{"net", -1000}, {"cash", -1000}, {"ref_sale_id", "s-1"}})}
        << Json{{"bills", 1}, {"gross", 1000}, {"net", 1000}, {"voidCount", 1}, {"voidAmount", 1000},
                {"byActor", {{"kim", "Kim", 1, 1000, 0}}}};
    // Net takes just the adjustment here; advances, balances and returns have totals of their own.
    // Returns keep their minus sign, while money taken from the drawer is reported as positive.
    // cashNet is 40 - 200 - 300 - 400 = -860, and with no sale among the rows byActor stays empty.
    QTest::newRow("each kind to its own total")
        << qint64(0)
        << Json{ledgerRow("advance", {{"net", 300}, {"bank", 300}}),
                ledgerRow("balance", {{"net", 200}, {"wallet", 200}}),
                ledgerRow("return", {{"net", -150}, {"other", -150}}),
                ledgerRow("adjust", {{"net", 40}, {"cash", 40}}),
                ledgerRow("pay_out", {{"cash", -200}}),
                ledgerRow("safe_drop", {{"cash", -300}}),
                ledgerRow("owner_draw", {{"cash", -400}}),
                ledgerRow("shift_close")}
        << Json{{"net", 40},     {"advances", 300}, {"balances", 200}, {"returns", -150},
                {"cash", 40},    {"bank", 300},     {"wallet", 200},   {"other", -150},
                {"payOut", 200}, {"safeDrop", 300}, {"ownerDraw", 400}, {"cashNet", -860}};
    // Both sales fall under the empty actor id, one by a null and one by a missing column. The
    // first has no name, so the name stays empty although the second brings one.
    QTest::newRow("missing and null columns read as nothing")
        << qint64(0)
        << Json{Json{{"kind", "sale"}, {"cash", 70}, {"net", 70}, {"actor_id", nullptr}},
                Json{{"kind", "sale"}, {"gross", nullptr}, {"card", 30}, {"net", 30}, {"actor_name", "Late"}}}
        << Json{{"bills", 2}, {"net", 100}, {"cash", 70}, {"card", 30}, {"cashNet", 70},
                {"byActor", {{"", "", 2, 100, 0}}}};
  }
  void shouldFoldTheLedgerIntoTotals() {
    QFETCH(qint64, openingFloat);
    QFETCH(Json, rows);
    QFETCH(Json, changes);
    const ShiftSummary summary = ShiftMath::summarize(openingFloat, rowsOf(rows));
    QCOMPARE(figures(summary), figuresWith(changes));
    // A case that doesn't name cashNet expects no movement, so the expected cash is then the float
    // alone.
    QCOMPARE(summary.expectedCash(), openingFloat + changes.value("cashNet", qint64(0)));
  }

  void shouldWriteTheReportBodyInItsOrderAndInCurrencyUnits() {
    // One row or more for each kind that moves money, so that every field of the report has a
    // source. Expected cash is 500 + 120 - 15 + 100 - 1 - 2 - 3 = 699, written as 6.99.
    const ShiftSummary summary = ShiftMath::summarize(
        500, {ledgerRow("sale", {{"gross", 150}, {"discount", 30}, {"net", 120}, {"cash", 120}}),
              ledgerRow("sale", {{"actor_id", "lee"}, {"actor_name", "Lee"}, {"net", 80}, {"card", 80}}),
              ledgerRow("advance", {{"net", 25}, {"bank", 25}}), ledgerRow("balance", {{"net", 5}, {"wallet", 5}}),
              ledgerRow("return", {{"net", -10}, {"other", -10}}), ledgerRow("void", {{"net", -80}, {"card", -80}}),
              ledgerRow("expense", {{"cash", -15}}), ledgerRow("pay_in", {{"cash", 100}}),
              ledgerRow("pay_out", {{"cash", -1}}), ledgerRow("safe_drop", {{"cash", -2}}),
              ledgerRow("owner_draw", {{"cash", -3}})});
    // The text is compared, not the parsed value, because the order of the keys and the form of
    // the numbers count as well: amounts are written as 5.0, bills and the void count as whole
    // numbers. Lee's voided 0.8 is gone from the card tender but stays in the net.
    QCOMPARE(QString::fromStdString(summary.toJson().dump()),
             QStringLiteral(
                 R"({"opening_float":5.0,"sales":{"bills":2,"gross":1.5,"discount":0.3,"net":2.0},)"
                 R"("advances":0.25,"balances":0.05,"returns":-0.1,"voids":{"count":1,"amount":0.8},)"
                 R"("tenders":{"cash":1.2,"card":0.0,"bank":0.25,"wallet":0.05,"other":-0.1},)"
                 R"("cash_movements":{"pay_in":1.0,"pay_out":0.01,"petty_expense":0.15,"safe_drop":0.02,"owner_draw":0.03},)"
                 R"("expected_cash":6.99,"by_actor":[)"
                 R"({"actor_id":"kim","actor_name":"Kim","bills":1,"net":1.2,"discount":0.3},)"
                 R"({"actor_id":"lee","actor_name":"Lee","bills":1,"net":0.8,"discount":0.0}]})"));
  }

  void shouldGiveTheExpectedCashOfTheWorkedShift() {
    // 500 + 120 - 15 + 100 = 705; the card sale of 80 never enters the drawer.
    const ShiftSummary summary = ShiftMath::summarize(
        500, {ledgerRow("shift_open"), ledgerRow("sale", {{"net", 120}, {"cash", 120}}),
              ledgerRow("sale", {{"net", 80}, {"card", 80}}), ledgerRow("expense", {{"cash", -15}}),
              ledgerRow("pay_in", {{"cash", 100}})});
    QCOMPARE(summary.toJson().at("expected_cash").dump(), std::string("7.05"));
  }

  // Random shifts of every kind, each amount with the sign its kind carries: the drawer's
  // cash is the float plus every cash amount, and it splits exactly into the sales' cash
  // tender and the cash movements.
  void shouldKeepTheDrawerCashInStepWithTheLedger() {
    struct KindSigns {
      const char* kind;
      int sign;  // of its cash: 1 in, -1 out, 0 either way
      // Whether the row also gets a card part and, from it, net and gross; the other kinds carry
      // cash alone.
      bool tenders;
    };
    const std::vector<KindSigns> kinds{{"sale", 1, true},       {"advance", 1, true},    {"balance", 1, true},
                                       {"return", -1, true},    {"adjust", 0, true},     {"void", -1, true},
                                       {"expense", -1, false},  {"pay_in", 1, false},    {"pay_out", -1, false},
                                       {"safe_drop", -1, false}, {"owner_draw", -1, false}, {"shift_open", 0, false},
                                       {"shift_close", 0, false}};
    // A fixed seed gives the same shifts on each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    for (int shift = 0; shift < 300; ++shift) {
      const qint64 openingFloat = random.bounded(0, 1000000);
      std::vector<Json> rows;
      qint64 cashSum = 0;
      // The upper bound is exclusive, so a shift has 0 to 59 rows and the empty ledger can come up
      // too.
      for (int n = random.bounded(0, 60); n > 0; --n) {
        const KindSigns& k = kinds[random.bounded(int(kinds.size()))];
        // The open and close rows move no money: their size is 0, which makes their cash 0
        // whatever the coin toss below gives.
        const bool moving = std::string_view(k.kind).substr(0, 6) != "shift_";
        const qint64 size = moving ? random.bounded(1, 500000) : 0;
        const qint64 cash = k.sign == 0 ? (random.bounded(2) ? size : -size) : k.sign * size;
        Json columns = {{"cash", cash}, {"actor_id", "a" + std::to_string(random.bounded(4))}};
        if (k.tenders) {
          // The card part follows the sign of its kind; for an adjustment it is positive even when
          // the cash is negative.
          const qint64 card = (k.sign == 0 ? 1 : k.sign) * random.bounded(0, 100000);
          columns.update({{"net", cash + card}, {"gross", cash + card}, {"card", card}});
        }
        rows.push_back(ledgerRow(k.kind, columns));
        cashSum += cash;
      }
      const ShiftSummary s = ShiftMath::summarize(openingFloat, rows);
      QCOMPARE(s.cashNet, cashSum);
      QCOMPARE(s.expectedCash(), openingFloat + cashSum);
      QCOMPARE(s.toJson().at("expected_cash").get<double>(), double(openingFloat + cashSum) / 100.0);
      // The movements out are reported as positive and so subtracted: in the table's case above,
      // 120 + 100 - 15 = 205. This holds because each row made here has a known kind; cash from a
      // row without one would be in cashNet alone.
      QCOMPARE(s.cash + s.payIn - s.pettyExpense - s.payOut - s.safeDrop - s.ownerDraw, s.cashNet);
    }
  }

  void shouldTotalACashCount_data() {
    QTest::addColumn<Json>("breakdown");
    QTest::addColumn<qint64>("total");
    // A numeric key is a face value and its entry a count, while coins holds an amount: 50 x 2 +
    // 10 x 3 + 1.5 = 131.5, or 13150.
    QTest::newRow("notes and coins") << Json{{"50", 2}, {"10", 3}, {"coins", 1.5}} << qint64(13150);
    // The 7 under tip is left out without an error, since the key gives no face value to multiply.
    QTest::newRow("a key that is not a number") << Json{{"50", 2}, {"tip", 7}} << qint64(10000);
    QTest::newRow("empty") << Json::object() << qint64(0);
    // Each half unit rounds up to 1, which makes 2; adding first would give 0.01 and so 1.
    QTest::newRow("each term rounded on its own") << Json{{"0.005", 1}, {"coins", 0.005}} << qint64(2);
    QTest::newRow("whole coins") << Json{{"coins", 3}} << qint64(300);
    QTest::newRow("not a map") << Json::array({1, 2}) << qint64(0);
  }
  void shouldTotalACashCount() {
    QFETCH(Json, breakdown);
    QFETCH(qint64, total);
    QCOMPARE(ShiftMath::countTotal(breakdown), total);
  }

  void shouldNameTheSignOfAVariance_data() {
    QTest::addColumn<qint64>("variance");
    QTest::addColumn<QString>("status");
    // There is no tolerance: one minor unit either way is already short or over.
    QTest::newRow("none") << qint64(0) << "balanced";
    QTest::newRow("short") << qint64(-1) << "short";
    QTest::newRow("over") << qint64(1) << "over";
  }
  void shouldNameTheSignOfAVariance() {
    QFETCH(qint64, variance);
    QFETCH(QString, status);
    QCOMPARE(ShiftMath::reconStatus(variance), status);
  }

  void shouldAskForAReasonAndANoteBeyondTheThreshold_data() {
    using Text = std::optional<QString>;
    QTest::addColumn<qint64>("variance");
    QTest::addColumn<Text>("reason");
    QTest::addColumn<Text>("note");
    QTest::addColumn<QList<bool>>("check");  // required, reasonOk, noteOk
    // 15 characters once the blanks around it are trimmed, just the least length the test asks
    // for.
    const Text fifteen = QStringLiteral("  counted thrice.  ");
    // The threshold itself still passes, and then the missing reason and note both count as right.
    QTest::newRow("at the threshold short") << qint64(-50000) << Text() << Text() << QList<bool>{false, true, true};
    QTest::newRow("at the threshold over") << qint64(50000) << Text() << Text() << QList<bool>{false, true, true};
    QTest::newRow("beyond, with both") << qint64(-50001) << Text(QStringLiteral("counting_error")) << fifteen
                                       << QList<bool>{true, true, true};
    QTest::newRow("beyond over, with both") << qint64(50001) << Text(QStringLiteral("counting_error")) << fifteen
                                            << QList<bool>{true, true, true};
    // 14 characters when trimmed but 16 with its blanks, so it would pass if the blanks were
    // counted.
    QTest::newRow("a note one short") << qint64(-50001) << Text(QStringLiteral("counting_error"))
                                      << Text(QStringLiteral(" counted twice. ")) << QList<bool>{true, true, false};
    QTest::newRow("no reason") << qint64(-50001) << Text() << fifteen << QList<bool>{true, false, true};
    // A reason of blanks counts as none, and the two flags fail independently of each other.
    QTest::newRow("a blank reason, no note") << qint64(60000) << Text(QStringLiteral("   ")) << Text()
                                             << QList<bool>{true, false, false};
    // Counted in UTF-16 units: each of these letters takes two.
    QTest::newRow("letters beyond the basic plane") << qint64(-50001) << Text(QStringLiteral("other"))
                                                    << Text(QString::fromUtf8("𝐀𝐁𝐂𝐃𝐄𝐅𝐆x")) << QList<bool>{true, true, true};
  }
  void shouldAskForAReasonAndANoteBeyondTheThreshold() {
    using Text = std::optional<QString>;
    QFETCH(qint64, variance);
    QFETCH(Text, reason);
    QFETCH(Text, note);
    QFETCH(QList<bool>, check);
    // 15 is the least length of the note and 50000 the threshold, which is compared with the
    // variance whatever its sign.
    const NoteCheck result = ShiftMath::noteCheck(15, note, reason, 50000, variance);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE((QList<bool>{result.required, result.reasonOk, result.noteOk}), check);
  }
};

ZZ_TEST_APPLESS_MAIN(shift_math_test, ShiftMathTest)

#include "shift_math_test.moc"
