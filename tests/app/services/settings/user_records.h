#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "backend_process.h"
#include "http_test_client.h"

// User records on a test's backend, written and read the way another terminal of the
// shop would, apart from the client under test.
class UserRecords {
 public:
  using Json = nlohmann::ordered_json;

  UserRecords(BackendProcess& backend, QString token);

  // Creates the record in the token's shop; fails the current test when refused.
  void create(const Json& record);
  // The stored record; null when the backend has none under that id.
  Json find(const QString& id);

 private:
  HttpTestClient::Headers headers() const;

  BackendProcess& backend_;
  QString token_;
  HttpTestClient client_;
};
