#pragma once

#include <memory>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "screens/inventory/models/frame_model.h"

class ApiService;
namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// A frame's stock change as both stock paths send it: the new quantity (the change
// clamped to 0..2^31) PATCHed to the frame's "/stock" path, after a check that the
// Internet answers. The two paths differ only in the answers they take as done.
class FrameStockRequest {
 public:
  // The list takes only a 200 with a body; the details dialog a 200 or a 204.
  enum class Path { List, Details };

  struct Outcome {
    enum class Kind { NoInternet, Updated, Failed };
    Kind kind = Kind::Failed;
    qint64 quantity = 0;
    // Why it failed, for "stock_update_failed".
    QString error{};
  };

  static QString path(const QString& frameId);
  static QCoro::Task<Outcome> send(ApiService& api, std::shared_ptr<plugins::NetworkConnectivity> connectivity,
                                   FrameModel frame, qint64 delta, Path path);
};
