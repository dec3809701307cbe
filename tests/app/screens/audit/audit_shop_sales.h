#pragma once

#include <QString>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "http_test_client.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/http/session_token.h"
#include "shop_fixture.h"
#include "staff_pages.h"

// The till's side of the audit's tests in ShopFixture's shop: kim's sales as the till
// posts and changes them, staff policies and a staff member's sign-in on this PC.
class AuditShopSales {
 public:
  using Json = nlohmann::ordered_json;

  explicit AuditShopSales(ShopFixture& fixture)
      : fixture_(fixture),
        kimToken_(fixture.backend.createToken(QStringLiteral("kim"), QLatin1String(ShopFixture::kShop),
                                              QStringLiteral("staff"))) {}

  // A sale of kim's with a discount of `discount` on a gross of 100, left for the owner.
  QString pending(const char* txn, double discount) {
    const Json sale{{"user_id", ShopFixture::kShop},
                    {"name", "Amira Haddad"},
                    {"serial", txn},
                    {"discount", discount},
                    {"gross_amount", 100},
                    {"amount", 100 - discount},
                    {"client_txn_id", txn},
                    // As the till stamps it: the audit counts a sale on the shop's day.
                    {"business_date", PosWriteInterceptor::localDate().toStdString()},
                    {"actor_id", "kim"},
                    {"actor_name", "Kim"},
                    {"actor_role", "staff"},
                    {"discount_approval", "pending"}};
    grantStaffPages(fixture_.backend, fixture_.token(), QStringLiteral("kim"), {QStringLiteral("POS")});
    const HttpReply reply = send("POST", QStringLiteral("/api/sales"), sale, kimToken_);
    [&] { QCOMPARE(reply.status, 201); }();
    return QString::fromStdString(reply.json().value("id", std::string()));
  }

  // The sale's amount changed at the till, its discount with it: one edit in the void and
  // edit history.
  void edit(const QString& saleId, double amount) {
    grantStaffPages(fixture_.backend, fixture_.token(), QStringLiteral("kim"), {QStringLiteral("POS")});
    const HttpReply reply = send("PATCH", QStringLiteral("/api/sales/") + saleId,
                                 Json{{"amount", amount}, {"discount", 100 - amount}}, kimToken_);
    [&] { QCOMPARE(reply.status, 200); }();
  }

  // A staff member's till policy as the owner stored it.
  void setPolicy(const char* userId, const Json& policy) {
    const Json staff{{"tenant_id", ShopFixture::kShop}, {"user_id", userId}, {"name", userId}, {"policy", policy}};
    const HttpReply reply = client_.send("POST", fixture_.backend.url(QStringLiteral("/__test/till/staff")),
                                         QByteArray::fromStdString(staff.dump()), {});
    [&] { QCOMPARE(reply.status, 200); }();
  }

  // This PC's session becomes that of a staff member of the shop.
  void signInAsStaff(const QString& userId) {
    SettingsStore::instance().set(keys::uid, userId);
    SettingsStore::instance().set(keys::accountType, QStringLiteral("staff"));
    SessionToken::set(fixture_.backend.createToken(userId, QLatin1String(ShopFixture::kShop), QStringLiteral("staff")));
  }

 private:
  HttpReply send(const QByteArray& method, const QString& path, const Json& body, const QString& token) {
    return client_.send(method, fixture_.backend.url(path), QByteArray::fromStdString(body.dump()),
                        {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}});
  }

  ShopFixture& fixture_;
  HttpTestClient client_;
  QString kimToken_;
};
