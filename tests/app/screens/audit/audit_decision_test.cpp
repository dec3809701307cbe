// The owner's decisions on discounts above a staff member's limit, through the audit's
// client against the local backend: the owner approves one and rejects another, each
// stands once made, and a till manager who reads the audit may not decide.

#include <QCoreApplication>
#include <QtTest>

#include "http_test_client.h"
#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/audit/audit_api.h"
#include "screens/audit/audit_filters.h"
#include "services/http/session_token.h"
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
    kimToken_ =
        fixture_.backend.createToken(QStringLiteral("kim"), QLatin1String(ShopFixture::kShop), QStringLiteral("staff"));
  }

  void shouldApproveOneDiscountAndRejectAnother() {
    const QString approved = pendingSale("t-1", 30);
    const QString rejected = pendingSale("t-2", 20);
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
    QCOMPARE(QCoro::waitFor(audit.discountLeakage(today)).value()["data"], Json::array());
    const Json bills = everyLeak()["data"][0]["bills"];
    QCOMPARE(bills[0]["sale_id"], Json(rejected.toStdString()));
    QCOMPARE(bills[0]["approval"], Json("rejected"));
    QCOMPARE(bills[1]["approval"], Json("approved"));
    QCOMPARE(bills[1]["decided_by"], Json(ShopFixture::kUser));
    // Only the rejected discount leaked: 10 above kim's 10 % of 100.
    QCOMPARE(QCoro::waitFor(audit.staffSummary(today)).value()["kpis"]["discount_leaked"], Json(10.0));
  }

  void shouldLetATillManagerReadButNotDecide() {
    const QString sale = pendingSale("t-1", 30);
    const QString erin = QStringLiteral("erin");
    control(Json{{"tenant_id", ShopFixture::kShop}, {"user_id", "erin"}, {"policy", {{"is_approver", 1}}}});
    SettingsStore::instance().set(keys::uid, erin);
    SettingsStore::instance().set(keys::accountType, QStringLiteral("staff"));
    SessionToken::set(fixture_.backend.createToken(erin, QLatin1String(ShopFixture::kShop), QStringLiteral("staff")));
    const AuditApi audit(*fixture_.api);

    QVERIFY(QCoro::waitFor(audit.staffSummary(AuditFilters())).ok());
    const AuditApi::Done refused = QCoro::waitFor(audit.decideDiscount(sale, true));

    QCOMPARE(refused.error().status, std::optional<int>(403));
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
  }

 private:
  // A sale of kim's with a discount of `discount` on a gross of 100, left for the owner.
  QString pendingSale(const char* txn, double discount) {
    const Json sale{{"user_id", ShopFixture::kShop}, {"name", "Amira Haddad"},  {"serial", txn},
                    {"discount", discount},          {"gross_amount", 100},     {"amount", 100 - discount},
                    {"client_txn_id", txn},          {"actor_id", "kim"},       {"actor_name", "Kim"},
                    {"actor_role", "staff"},         {"discount_approval", "pending"}};
    const HttpReply reply = client_.send("POST", fixture_.backend.url(QStringLiteral("/api/sales")),
                                         QByteArray::fromStdString(sale.dump()), headers(kimToken_));
    [&] { QCOMPARE(reply.status, 201); }();
    return QString::fromStdString(reply.json().value("id", std::string()));
  }

  Json everyLeak() {
    const QString path = QStringLiteral("/api/pos/audit/discount-leakage?user_id=%1&range=today")
                             .arg(QLatin1String(ShopFixture::kShop));
    return client_.send("GET", fixture_.backend.url(path), {}, headers(fixture_.token())).json();
  }

  void control(const Json& staff) {
    const HttpReply reply = client_.send("POST", fixture_.backend.url(QStringLiteral("/__test/till/staff")),
                                         QByteArray::fromStdString(staff.dump()), {});
    QCOMPARE(reply.status, 200);
  }

  static HttpTestClient::Headers headers(const QString& token) {
    return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
  }

  ShopFixture& fixture_;
  HttpTestClient client_;
  QString kimToken_;
};

ZZ_TEST_ENTRY(audit_decision_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  ShopFixture fixture;
  AuditDecisionTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "audit_decision_test.moc"
