#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/inventory/barcode_search_result.h"

class ApiService;

// Finds the stock item of any kind that carries a code: products, frames, contact lenses
// and spectacle lenses, asked in that order until one holds it. Every failure reads as
// "not found".
class BarcodeService {
 public:
  static constexpr int kRowsAsked = 30;

  static QCoro::Task<std::optional<BarcodeSearchResult>> fetchUniversalItemByBarcode(ApiService& api, QString code);
  // The first row of one list whose barcode is exactly the code (blanks around either
  // ignored, letter case kept); nothing for a blank code or without a signed-in shop.
  static QCoro::Task<std::optional<nlohmann::ordered_json>> fetchByBarcode(ApiService& api, QString code,
                                                                          QString listPath);
  // The result a matched row of a kind gives.
  static BarcodeSearchResult resultOf(const QString& type, const nlohmann::ordered_json& row);
};
