#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "backend_process.h"

// A shop's records put straight into a local backend's store, as other terminals would
// have made them: stock, vendors and earlier orders.
namespace shop_documents {

using Json = nlohmann::ordered_json;

// Documents of `shop` in a collection ("/api/inventory/frames", "/api/prescriptions", ...);
// answers their ids.
QStringList add(BackendProcess& backend, const QString& shop, const QString& collection, const std::vector<Json>& rows);
// Frames 4100001 (LM-210, 1500) and 4100002 (CT-05, sold out), lens lines of SPH -1.25,
// -0.50, +0.75 and -2.00 with CYL 0 and -0.50, the vendors "Clearview Lens Lab" and
// "Harbour Frames Ltd", and two earlier orders (Ayesha Siddiqui with her eyes' powers,
// Bilal Ahmed).
void addStock(BackendProcess& backend, const QString& shop);

}  // namespace shop_documents
