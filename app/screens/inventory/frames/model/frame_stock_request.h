#pragma once

#include <memory>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/models/frame_model.h"

class ApiService;
namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// A frame's stock change as both stock paths send it, when the platform reports a
// network (whether the backend answers, the request finds out): the signed change POSTed to the frames' "adjust-stock" path, so that the
// backend adds it to the stock it holds then, whatever another terminal changed since
// this one read the frame, and a replayed change counts once. The two paths differ only
// in the answers they take as done.
class FrameStockRequest {
 public:
  // The list takes only a 200 with a body; the details dialog a 200 or a 204.
  enum class Path { List, Details };

  struct Outcome {
    // Kept: in the outbox until the backend can be reached.
    enum class Kind { NoInternet, Updated, Kept, Failed };
    Kind kind = Kind::Failed;
    // The backend's new stock, or, before it answered, the frame's stock with the change.
    qint64 quantity = 0;
    // Why it failed, for "stock_update_failed".
    QString error{};
  };

  static QString path();
  static nlohmann::ordered_json body(const QString& frameId, qint64 delta);
  static QCoro::Task<Outcome> send(ApiService& api, std::shared_ptr<plugins::NetworkConnectivity> connectivity,
                                   FrameModel frame, qint64 delta, Path path);
};
