#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "printing/document_printer.h"
#include "services/receipts/receipt_settings.h"
#include "services/settings/shop_service.h"

// The receipt of one sale (a counter sale, or an advance deposit or balance clearance
// posted by the order and repair desks) on the receipt roll: one page as long as its
// content, 80 or 58 mm wide as the receipt settings say (compact type and columns on the
// narrow roll), the staff line only when the settings show it. The sale is a record of
// the sales register with its items under "products"; every amount is printed with two
// decimals after the currency symbol. `now` is the moment of printing, the receipt's
// date when the sale has no "created_at".
plugins::PagedDocument saleReceiptDocument(const QString& currency, const nlohmann::ordered_json& sale,
                                           const ShopService::Details& shop, const ReceiptSettings& settings,
                                           const QDateTime& now = QDateTime::currentDateTime());

// Its PDF bytes; nothing when the page could not be painted.
std::optional<QByteArray> generateReceiptPdf(const QString& currency, const nlohmann::ordered_json& sale,
                                             const ShopService::Details& shop, const ReceiptSettings& settings,
                                             const QDateTime& now = QDateTime::currentDateTime());
