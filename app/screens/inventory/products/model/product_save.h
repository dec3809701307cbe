#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "screens/inventory/frames/model/inventory_note.h"
#include "services/sync/write_outcome.h"

class ApiService;

// The product form's save once its checks passed: a new product POSTed, an edited one
// PUT to its own path without its stock, and the stock typed as a signed change from the
// stock the form opened with (StockItemEdit), so that another terminal's changes
// meanwhile stay; each sent now or kept in the outbox; and what the form then shows.
class ProductSave {
 public:
  struct Result {
    InventoryNote note;
    // Whether the page closes with true; a refused save keeps it open as typed.
    bool closes = false;
  };

  // `openedStock` is the stock an edited product was opened with; none for a new one.
  static QCoro::Task<WriteOutcome> send(ApiService& api, nlohmann::ordered_json body, QString id,
                                        std::optional<qint64> openedStock);
  static Result resultOf(const WriteOutcome& outcome, bool isEdit);
  // A save that failed on its way, with the reason.
  static Result failed(const QString& reason);
  // No signed-in shop: nothing is saved.
  static InventoryNote noShop();
};
