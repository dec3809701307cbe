/*
 * Fills a shop's records by opening the backend's database file directly instead of calling its
 * API. add() files any rows under a collection and hands back the ids the store gave them;
 * addStock() uses it for frames, lenses and orders, and writes vendors through their own store.
 */
#include "shop_documents.h"

#include "database.h"
#include "document_store.h"
#include "vendor_store.h"

namespace shop_documents {

QStringList add(BackendProcess& backend, const QString& shop, const QString& collection, const std::vector<Json>& rows) {
  shop_backend::Database database(backend.databasePath().toStdString());
  shop_backend::DocumentStore documents(database);
  QStringList ids;
  for (const Json& row : rows) {
    Json fields = row;
    // Set last and on a copy, so a user_id already in the row gives way to the shop the document
    // is filed under.
    fields["user_id"] = shop.toStdString();
    const Json stored = documents.create({shop.toStdString(), collection.toStdString()}, fields);
    ids << QString::fromStdString(stored.at("_id").get<std::string>());
  }
  return ids;
}

void addStock(BackendProcess& backend, const QString& shop) {
  add(backend, shop, QStringLiteral("/api/inventory/frames"),
      {{{"barcode", "4100001"}, {"brand", "Lumen"}, {"model_number", "LM-210"}, {"color", "Black"},
        {"size", "52-18-145"}, {"selling_price", 1500}, {"stock_quantity", 7}},
       {{"barcode", "4100002"}, {"brand", "Corta"}, {"model_number", "CT-05"}, {"color", "Tortoise"},
        {"size", "50-18-140"}, {"selling_price", 900}, {"stock_quantity", 0}}});
  std::vector<Json> lenses;
  // Counts across both loops: barcodes run from 5200000 to 5200007. Indexes 0, 3 and 6 are sold
  // out, the others hold 2 + index, so SPH -1.25 with CYL -0.50 (index 1) has 3.
  int index = 0;
  for (const char* sph : {"-1.25", "-0.50", "+0.75", "-2.00"}) {
    for (const char* cyl : {"+0.00", "-0.50"}) {
      lenses.push_back({{"barcode", std::to_string(5200000 + index)}, {"brand", "ClearSight"}, {"type", "Single Vision"},
                        {"sph", sph}, {"cyl", cyl}, {"price", 800}, {"quantity", index % 3 == 0 ? 0 : 2 + index}});
      ++index;
    }
  }
  add(backend, shop, QStringLiteral("/api/inventory/lens"), lenses);
  {
    // The block destroys this Database before add() opens another on the same file.
    shop_backend::Database database(backend.databasePath().toStdString());
    shop_backend::VendorStore vendors(database);
    for (const auto& [name, number] :
         {std::pair{"Clearview Lens Lab", "+15550110"}, {"Harbour Frames Ltd", "+15550120"}}) {
      (void)vendors.create({.tenantId = shop.toStdString(), .name = name, .contactNumber = number, .address = "",
                            .createdAt = "2026-11-01T09:00:00.000Z"});
    }
  }
  // The second order has no WhatsApp number, gender or eye data, so readers also meet a sparse
  // record.
  add(backend, shop, QStringLiteral("/api/prescriptions"),
      {{{"name", "Ayesha Siddiqui"}, {"whatsapp_number", "03001234567"}, {"serial", "1041"}, {"gender", "Female"},
        {"date", "2026-11-20 10:30:00"}, {"total_amount", 4000},
        {"eye_data", {{"RIGHT EYE SPH", "-1.25"}, {"LEFT EYE SPH", "-0.50"}}}},
       {{"name", "Bilal Ahmed"}, {"contact_number", "03111234567"}, {"serial", "1042"}, {"date", "2026-11-21 12:00:00"},
        {"total_amount", 2500}}});
}

}  // namespace shop_documents
