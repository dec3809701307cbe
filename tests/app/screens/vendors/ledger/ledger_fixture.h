#pragma once

#include <QString>

#include <nlohmann/json.hpp>

class SignedInOwner;

// Vendors and ledger entries put in place on the local backend, past the client under
// test, as the owner's requests.
namespace ledger_fixture {

// A new vendor of the owner's shop, as the register lists it.
nlohmann::ordered_json addVendor(SignedInOwner& owner, const QString& name, double openingBalance,
                                 const QString& phone = {}, const QString& address = {});
// The vendor as the register lists it now, with its backend balance.
nlohmann::ordered_json listed(SignedInOwner& owner, const QString& name);
// An entry of `vendor`'s ledger; an order's bill carries the order's serial.
void addEntry(SignedInOwner& owner, const nlohmann::ordered_json& vendor, const char* type, double amount,
              const QString& serial = {}, const QString& description = {});
QString ledgerPath(const nlohmann::ordered_json& vendor);

}  // namespace ledger_fixture
