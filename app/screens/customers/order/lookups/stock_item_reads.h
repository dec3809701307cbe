#pragma once

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/models/lens_model.h"

class ApiService;

// The frames and lens lines of the shop named by id, each read alone, so that a stored
// order finds its own items without the form reading the whole stock. An id the backend
// has no readable item for is left out, and the form shows that item as typed text.
class StockItemReads {
 public:
  static QCoro::Task<QList<FrameModel>> frames(ApiService& api, QStringList ids);
  static QCoro::Task<QList<LensModel>> lenses(ApiService& api, QStringList ids);
};
