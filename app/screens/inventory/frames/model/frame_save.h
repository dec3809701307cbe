#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/models/frame_model.h"
#include "services/sync/write_outcome.h"

class ApiService;

// The frame form's save once its checks passed: a new frame POSTed, an edited one PUT to
// its own path (its stock as a signed change), sent now or kept in the outbox; and what
// the form then shows.
class FrameSave {
 public:
  struct Result {
    InventoryNote note;
    // Whether the form's page closes with true; a refused frame keeps it open as typed.
    bool closes = false;
  };

  // `edited` is the frame as the form opened it, none for a new one.
  static QCoro::Task<WriteOutcome> send(ApiService& api, FrameModel record, std::optional<FrameModel> edited);
  static Result resultOf(const WriteOutcome& outcome, bool isEdit);
};
