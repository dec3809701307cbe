#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "screens/inventory/frames/model/inventory_note.h"
#include "services/sync/write_outcome.h"

class ApiService;

// The product form's save once its checks passed: a new product POSTed, an edited one
// PUT to its own path, sent now or kept in the outbox; and what the form then shows.
class ProductSave {
 public:
  struct Result {
    InventoryNote note;
    // Whether the page closes with true; a refused save keeps it open as typed.
    bool closes = false;
  };

  static QCoro::Task<WriteOutcome> send(ApiService& api, nlohmann::ordered_json body, QString id, bool isEdit);
  static Result resultOf(const WriteOutcome& outcome, bool isEdit);
  // A save that failed on its way, with the reason.
  static Result failed(const QString& reason);
  // No signed-in shop: nothing is saved.
  static InventoryNote noShop();
};
