#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "signed_in_owner.h"

// A local backend holding one shop's register of about thirty records (18 orders and
// 12 repair jobs with varied names, genders, statuses, balances, birthdays and modes),
// the REST client signed in as its owner and "user_id" stored.
class RegisterFixture {
 public:
  using Json = nlohmann::ordered_json;

  static const QString kShop;
  static constexpr int kOrders = 18;
  static constexpr int kRepairs = 12;

  RegisterFixture();

  // Empties the backend and the process's state, then adds the records again.
  void reset();
  BackendProcess& backend() { return owner_.backend; }
  ApiService& api() { return *owner_.api; }
  QString staffToken() const { return staffToken_; }
  QString ownerToken() const { return owner_.token; }
  // The requests to a register path since the last reset other than the fixture's own
  // additions, as "METHOD path?query".
  QStringList registerRequests();

 private:
  void add(const QString& collection, const Json& record);

  SignedInOwner owner_;
  QString staffToken_;
};
