/*
 * Prepares vendors and ledger entries for the ledger tests by sending HTTP requests as the
 * signed-in owner. A vendor is posted and then read back from the vendor list, so the Json handed
 * out carries the id and balance the backend keeps; entries and ledger paths are built from that
 * id. An unexpected answer marks the running test as failed but does not stop it, and the
 * functions that return a vendor then give a null Json.
 */
#include "ledger_fixture.h"

#include <QTest>
#include <QUrlQuery>

#include "services/vendors/vendor_service.h"
#include "signed_in_owner.h"

namespace ledger_fixture {

using Json = nlohmann::ordered_json;

Json listed(SignedInOwner& owner, const QString& name) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("user_id"), SignedInOwner::kShop);
  query.addQueryItem(QStringLiteral("q"), name);
  query.addQueryItem(QStringLiteral("page"), QStringLiteral("1"));
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("15"));
  // The encoded query turns the blank in a name such as "Crystal Lab" into %20.
  const HttpReply reply =
      owner.send("GET", QStringLiteral("/api/vendors?") + query.toString(QUrl::FullyEncoded));
  if (reply.status != 200) {
    QTest::qFail(qPrintable(QStringLiteral("the vendor list answered %1").arg(reply.status)), __FILE__, __LINE__);
    // A null Json has no "id", so a caller that goes on to read it with at() gets an exception.
    return nullptr;
  }
  const Json page = Json::parse(reply.body.toStdString());
  for (const Json& vendor : page.at("data")) {
    // The search may list similar names too, so only an exact match counts. The first one wins if
    // a name is there twice.
    if (vendor.at("name") == name.toStdString()) {
      return vendor;
    }
  }
  QTest::qFail(qPrintable(QStringLiteral("no vendor %1 listed").arg(name)), __FILE__, __LINE__);
  return nullptr;
}

Json addVendor(SignedInOwner& owner, const QString& name, double openingBalance, const QString& phone,
               const QString& address) {
  const HttpReply reply = owner.send("POST", QStringLiteral("/api/vendors"),
                                     Json{{"user_id", SignedInOwner::kShop.toStdString()},
                                          {"name", name.toStdString()},
                                          {"contact_number", phone.toStdString()},
                                          {"address", address.toStdString()},
                                          {"opening_balance", openingBalance}});
  // Accepts the whole 2xx range: 201 / 100 is 2, while 404 / 100 is 4.
  if (reply.status / 100 != 2) {
    QTest::qFail(qPrintable(QStringLiteral("creating a vendor answered %1").arg(reply.status)), __FILE__, __LINE__);
    return nullptr;
  }
  return listed(owner, name);
}

void addEntry(SignedInOwner& owner, const Json& vendor, const char* type, double amount, const QString& serial,
              const QString& description) {
  // The serial "ORD-0107" gives the tracking id "TRD-ORD-0107"; entries without a serial all share
  // "TRK-10001".
  Json body{{"user_id", SignedInOwner::kShop.toStdString()},
            {"vendor_id", vendor.at("id")},
            {"transaction_type", type},
            {"amount", amount},
            {"tracking_id", serial.isEmpty() ? "TRK-10001" : "TRD-" + serial.toStdString()},
            {"description", description.toStdString()}};
  // Without an order the key is left out altogether, not sent as an empty text.
  if (!serial.isEmpty()) {
    body["serial"] = serial.toStdString();
  }
  const HttpReply reply = owner.send("POST", QStringLiteral("/api/vendors/ledger"), body);
  if (reply.status / 100 != 2) {
    QTest::qFail(qPrintable(QStringLiteral("posting an entry answered %1").arg(reply.status)), __FILE__, __LINE__);
  }
}

QString ledgerPath(const Json& vendor) {
  return VendorService::ledgerPath(QString::fromStdString(vendor.at("id").get<std::string>()));
}

}  // namespace ledger_fixture
