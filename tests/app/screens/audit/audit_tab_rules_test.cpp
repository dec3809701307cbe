// The audit page's rules without a window: which failure of a load shows which message,
// the discount rows flattened from the leakage answer with their approval keys and
// colours, and the leaderboard's computed entries and category shares.

#include <QCoreApplication>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/audit/owner_audit_state.h"
#include "screens/audit/widgets/audit_category_bars.h"
#include "screens/audit/widgets/audit_discounts_tab.h"
#include "screens/audit/widgets/audit_leaderboard_tab.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Shares = QList<AuditCategoryBars::Share>;

// Colours are compared as whole QRgb values, so the opaque alpha byte FF is part of what must
// match.
constexpr QRgb kTabRed = 0xFFDC2626;
constexpr QRgb kTabGreen = 0xFF059669;
constexpr QRgb kTabGrey = 0xFF64748B;

// The word, weight and percent of each share, as one text to compare.
QString shareText(const Shares& shares) {
  // The shares are joined in the order they arrive, so a comparison also fixes their order; an
  // empty list gives an empty text.
  QStringList parts;
  for (const AuditCategoryBars::Share& share : shares) {
    parts << QStringLiteral("%1 %2 %3%").arg(share.word).arg(share.weight).arg(share.percent);
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// The rules are called directly with hand-written JSON or plain values, and what they return is
// compared, so no tab or dialog is ever built. Where an answer is flattened into rows, the tests
// also check that the answer passed in stays as it was, since the page may go on using it. The
// table-driven checks split into a _data slot and a slot of the same name run once a row.
class AuditTabRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldNameEachFailureOfALoad_data() {
    // The enum travels as an int and is cast back in the test; a status of 0 stands for no HTTP
    // status at all.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");
    using Kind = AuditFailure::Kind;
    QTest::newRow("offline") << int(Kind::Offline) << 0 << QString() << "pos_audit_offline";
    QTest::newRow("refused") << int(Kind::Http) << 403 << QString() << "pos_audit_denied";
    QTest::newRow("not found") << int(Kind::Http) << 404 << QString() << "pos_err_generic";
    // Only the status tells a refusal, never the text of a message.
    QTest::newRow("403 in a text") << int(Kind::Http) << 500 << "upstream said 403"
                                   << "pos_err_generic";
    QTest::newRow("no session") << int(Kind::NoSession) << 0 << QString() << "pos_err_generic";
    QTest::newRow("not an object") << int(Kind::NotAnObject) << 200 << QString() << "pos_err_generic";
  }
  void shouldNameEachFailureOfALoad() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, key);
    // Status 0 becomes an empty optional here, so the offline and no-session rows reach the rule
    // without any status.
    const AuditFailure failure(static_cast<AuditFailure::Kind>(kind),
                               status == 0 ? std::nullopt : std::optional<int>(status), message);
    QCOMPARE(OwnerAuditState::errorKeyOf(failure), key);
  }

  void shouldFlattenTheLeakageIntoOneRowABillUnderItsStaffName() {
    // The answer nests bills under staff members. Kim's two and Ali's three give five rows, and
    // Sam, who has no bills, gives none. The group's name wins over one stored in a bill: sale 2
    // says "old" but must come out as "Kim".
    const Json answer{{"data",
                       {{{"actor_name", "Kim"}, {"bills", {{{"sale_id", 1}}, {{"sale_id", 2}, {"actor_name", "old"}}}}},
                        {{"actor_name", "Sam"}, {"role", "staff"}},
                        {{"actor_name", "Ali"}, {"bills", {{{"sale_id", 3}}, {{"sale_id", 4}}, {{"sale_id", 5}}}}}}}};

    const Json rows = AuditDiscountsTab::rows(answer);

    QCOMPARE(rows.size(), std::size_t{5});
    const char* names[] = {"Kim", "Kim", "Ali", "Ali", "Ali"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Sales are numbered 1 to 5 in the order of the answer, so index plus one checks that
      // flattening keeps this order.
      QCOMPARE(rows[i]["sale_id"], Json(i + 1));
      QCOMPARE(rows[i]["actor_name"], Json(names[i]));
    }
    // The name was replaced in a copy: the bill inside the answer still reads "old".
    QCOMPARE(answer["data"][0]["bills"][1]["actor_name"], Json("old"));
    QCOMPARE(AuditDiscountsTab::rows(Json()), Json::array());
  }

  // The two colours follow different rules. The approval is red when flagged, green when given
  // online at the till, and grey otherwise; the percentage is red when flagged and green
  // otherwise.
  void shouldKeyAndColourEachApprovalState_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRgb>("approval");
    QTest::addColumn<QRgb>("percent");
    QTest::newRow("flagged, no state") << Json{{"flagged", true}} << "pos_approval_none" << kTabRed << kTabRed;
    QTest::newRow("flagged, pending") << Json{{"flagged", true}, {"approval", "pending"}} << "pos_approval_pending"
                                      << kTabRed << kTabRed;
    QTest::newRow("approved at the till")
        << Json{{"flagged", false}, {"approval", "online"}} << "pos_approval_online" << kTabGreen << kTabGreen;
    QTest::newRow("approved since") << Json{{"flagged", false}, {"approval", "approved"}} << "pos_approval_approved"
                                    << kTabGrey << kTabGreen;
    QTest::newRow("rejected since") << Json{{"flagged", false}, {"approval", "rejected"}} << "pos_approval_rejected"
                                    << kTabGrey << kTabGreen;
    // Only the flag itself marks a sale as waiting.
    QTest::newRow("flag as text") << Json{{"flagged", "true"}, {"approval", "pending"}} << "pos_approval_pending"
                                  << kTabGrey << kTabGreen;
  }
  void shouldKeyAndColourEachApprovalState() {
    QFETCH(Json, row);
    QFETCH(QString, key);
    QFETCH(QRgb, approval);
    QFETCH(QRgb, percent);
    QCOMPARE(AuditDiscountsTab::approvalKey(row), key);
    QCOMPARE(AuditDiscountsTab::approvalColor(row), approval);
    QCOMPARE(AuditDiscountsTab::percentColor(row), percent);
  }

  // Weights are thousandths of the total, cut down to a whole number but at least 1, while
  // percentages are rounded. The shares follow a fixed order of categories, neither the order of
  // the input nor their size.
  void shouldWeighAndLabelTheCategoriesSold_data() {
    QTest::addColumn<Json>("categories");
    QTest::addColumn<QString>("shares");
    QTest::newRow("two categories") << Json{{"frames", 600}, {"lenses", 400}} << "frames 600 60%, lenses 400 40%";
    // 999999 of 999999.5 is 999.9995 thousandths, cut to 999 but rounded to 100%. The other 0.5
    // would weigh nothing and is raised to 1, though its label still says 0%.
    QTest::newRow("a sliver raised to 1")
        << Json{{"services", 0.5}, {"frames", 999999}} << "frames 999 100%, services 1 0%";
    // The text "300" reads as a number, "x" does not, and "other" is left out of the total as
    // well: were its 50 counted, contact lenses would weigh 857 and not 1000.
    QTest::newRow("texts and what does not read")
        << Json{{"sunglasses", "x"}, {"contact_lenses", "300"}, {"other", 50}} << "contact_lenses 1000 100%";
    // One of eight is 12.5% and seven of eight 87.5%; both round up, so the labels may add up to
    // 101.
    QTest::newRow("halves rounded away from zero")
        << Json{{"frames", 1}, {"lenses", 7}} << "frames 125 13%, lenses 875 88%";
    // A total of zero gives no shares, so nothing is divided by it.
    QTest::newRow("nothing sold") << Json{{"frames", 0}} << "";
    QTest::newRow("no categories") << Json() << "";
  }
  void shouldWeighAndLabelTheCategoriesSold() {
    QFETCH(Json, categories);
    QFETCH(QString, shares);
    // A null in the table stands for a row that has no "categories" key at all.
    const Json row = categories.is_null() ? Json::object() : Json{{"categories", categories}};
    QCOMPARE(shareText(AuditCategoryBars::shares(row)), shares);
  }

  // Nested amounts become flat entries that a table column can read: categories get the prefix
  // "cat_", tenders keep their bare names. Amounts sent as text turn into numbers, and what is
  // missing becomes 0, even for sam, who has neither object.
  void shouldAddCategoryAndTenderEntriesToLeaderboardRows() {
    const Json summary{{"leaderboard",
                        {{{"actor_id", "kim"}, {"categories", {{"frames", "250.5"}}}, {"tenders", {{"cash", "1200"}}}},
                         {{"actor_id", "sam"}}}}};

    const Json rows = AuditLeaderboardTab::rows(summary);

    QCOMPARE(rows.size(), std::size_t{2});
    QCOMPARE(rows[0]["cat_frames"], Json(250.5));
    QCOMPARE(rows[0]["cat_services"], Json(0.0));
    QCOMPARE(rows[0]["cash"], Json(1200.0));
    QCOMPARE(rows[0]["card"], Json(0.0));
    QCOMPARE(rows[1]["cash"], Json(0.0));
    // The entries are added to copies; the summary keeps its nested form.
    QVERIFY(!summary["leaderboard"][0].contains("cash"));
  }
};

// A QCoreApplication is enough because no widget is created. The result of qExec becomes the exit
// code, which is 0 when no test failed.
ZZ_TEST_ENTRY(audit_tab_rules_test) {
  QCoreApplication app(argc, argv);
  AuditTabRulesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "audit_tab_rules_test.moc"
