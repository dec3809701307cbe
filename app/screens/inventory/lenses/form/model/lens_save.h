#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/models/lens_model.h"
#include "services/sync/batch_outcome.h"
#include "services/sync/sync_service.h"
#include "services/sync/write_outcome.h"

class ApiService;

// The lens form's saves once its checks passed: one lens POSTed (or PUT to its own path
// when edited, its stock as a signed change), or a range's lenses POSTed together, each
// sent now or kept in the outbox; and what the form then shows.
class LensSave {
 public:
  struct Result {
    InventoryNote note;
    // Whether the page shows its overlay and closes with true; a refusal keeps the form.
    bool closes = false;
  };

  // `edited` is the lens as the form opened it, none for a new one.
  static QCoro::Task<WriteOutcome> send(ApiService& api, LensModel lens, std::optional<LensModel> edited,
                                        QString userId);
  static QCoro::Task<BatchOutcome> sendAll(ApiService& api, QList<LensModel> lenses, QString userId,
                                           SyncService::BatchProgress progress = {});

  static Result resultOf(const WriteOutcome& outcome, bool isEdit);
  static Result resultOf(const BatchOutcome& outcome);

  // "/api/inventory/lens" (or a lens's own path) with the shop in the query.
  static QString endpoint(const QString& userId, const QString& lensId = QString());
};
