#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/sync/write_outcome.h"

class ApiService;

// The save of an edited stock item (a frame, a lens, a contact lens, a product): the item
// PUT without its stock figure, which other terminals may have changed since the form
// opened, then, when the form's figure differs from the one it opened with, the
// difference as a signed change that the backend adds to what it holds. Each is sent now
// or kept in the outbox, in that order.
class StockItemEdit {
 public:
  struct Stock {
    // The item's member that holds its stock, left out of the PUT.
    const char* key = "";
    qint64 opened = 0;
    qint64 typed = 0;
    // Where the signed change goes, and its body for a change.
    QString adjustPath;
    std::function<nlohmann::ordered_json(qint64 delta)> adjustBody;
  };

  // What the form shows: the PUT's outcome, or the change's when that one did not go.
  static QCoro::Task<WriteOutcome> send(ApiService& api, QString itemUrl, nlohmann::ordered_json item, Stock stock);
};
