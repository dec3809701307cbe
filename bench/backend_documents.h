#pragma once

#include <functional>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

// A shop's records written straight into a local backend's database in one transaction,
// as years of use leave them, instead of one request each.
class BackendDocuments {
 public:
  using Json = nlohmann::ordered_json;

  // Writes `count` documents of `tenant` under `collection` (the path of their list),
  // the i-th made by `document(i)`; whether they were all committed.
  static bool write(const QString& databasePath, const std::string& tenant, const std::string& collection, int count,
                    const std::function<Json(int)>& document);
};
