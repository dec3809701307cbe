#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "screens/inventory/models/lens_model.h"
#include "services/sync/batch_outcome.h"

// What of a lens range the page has already handed over (sent or kept), so that saving the
// range again after the server refused some of its lenses sends only those, never a stored
// lens a second time. A lens is known by all it holds but its id and times.
class LensRangeRetry {
 public:
  // The lenses of the range not handed over yet.
  QList<LensModel> unsent(const QList<LensModel>& range) const;
  // Takes note of a save of `sent`: all but the refused ones were handed over.
  void record(const QList<LensModel>& sent, const BatchOutcome& outcome);

 private:
  static QString identity(const LensModel& lens);

  QSet<QString> handedOver_;
};
