#pragma once

#include <string>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

// A shop after five years of use, shopRecords() records of each kind (frames, lenses, contact
// lenses, products, orders, repairs, and sales of two lines), the last of them made today.
namespace busy_shop_records {

using Json = nlohmann::ordered_json;

// The list paths of the kinds, each the collection its records are kept under.
const std::vector<std::string>& collections();
// The i-th record of the kind at `collection`.
Json record(const std::string& collection, int i);
// The phone number of the i-th order and sale: seven digits after the area, each its own.
std::string phone(int i);
// Writes every record of the kind at `collection` of `tenant` into a backend's database;
// whether they were all committed.
bool write(const QString& databasePath, const std::string& tenant, const std::string& collection);

}  // namespace busy_shop_records
