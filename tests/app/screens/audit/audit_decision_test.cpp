// The owner's decisions on discounts above a staff member's limit, through the audit's
// client against the local backend: the owner approves one and rejects another, each
// stands once made, and a till manager who reads the audit may not decide.

#include <QCoreApplication>
#include <QtTest>

#include "audit_shop_sales.h"
#include "json_qtest.h"
#include "private_user_folders.h"
#include "screens/audit/audit_api.h"
#include "screens/audit/audit_filters.h"
#include "shop_fixture.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

class AuditDecisionTest : public QObject {
  Q_OBJECT

 public:
  explicit AuditDecisionTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void init() {
    fixture_.reset();
    fixture_.signIn();
    sales_.emplace(fixture_);
  }

  void shouldApproveOneDiscountAndRejectAnother() {
    const QString approved = sales_->pending("t-1", 30);
    const QString rejected = sales_->pending("t-2", 20);
    const AuditApi audit(*fixture_.api);
    const AuditFilters today;
    const Json flagged = QCoro::waitFor(audit.discountLeakage(today)).value()["data"];
    QCOMPARE(flagged.size(), std::size_t{1});
    QCOMPARE(flagged[0]["bills"].size(), std::size_t{2});

    QVERIFY(QCoro::waitFor(audit.decideDiscount(approved, true)).ok());
    QVERIFY(QCoro::waitFor(audit.decideDiscount(rejected, false)).ok());
    const AuditApi::Done again = QCoro::waitFor(audit.decideDiscount(approved, false));

    QCOMPARE(again.error().status, std::optional<int>(409));
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
    // Decided, both stay in the list with their decision and await nothing more.
    const Json bills = QCoro::waitFor(audit.discountLeakage(today)).value()["data"][0]["bills"];
    QCOMPARE(bills.size(), std::size_t{2});
    QCOMPARE(bills[0]["flagged"], Json(false));
    QCOMPARE(bills[1]["flagged"], Json(false));
    QCOMPARE(bills[0]["sale_id"], Json(rejected.toStdString()));
    QCOMPARE(bills[0]["approval"], Json("rejected"));
    QCOMPARE(bills[1]["approval"], Json("approved"));
    QCOMPARE(bills[1]["decided_by"], Json(ShopFixture::kUser));
    // Only the rejected discount leaked: 10 above kim's 10 % of 100.
    QCOMPARE(QCoro::waitFor(audit.staffSummary(today)).value()["kpis"]["discount_leaked"], Json(10.0));
  }

  void shouldLetATillManagerReadButNotDecide() {
    const QString sale = sales_->pending("t-1", 30);
    sales_->setPolicy("erin", Json{{"is_approver", 1}});
    sales_->signInAsStaff(QStringLiteral("erin"));
    const AuditApi audit(*fixture_.api);

    QVERIFY(QCoro::waitFor(audit.staffSummary(AuditFilters())).ok());
    const AuditApi::Done refused = QCoro::waitFor(audit.decideDiscount(sale, true));

    QCOMPARE(refused.error().status, std::optional<int>(403));
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
  }

 private:
  ShopFixture& fixture_;
  std::optional<AuditShopSales> sales_;
};

ZZ_TEST_ENTRY(audit_decision_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  ShopFixture fixture;
  AuditDecisionTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "audit_decision_test.moc"
