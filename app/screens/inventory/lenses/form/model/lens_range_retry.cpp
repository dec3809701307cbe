/*
 * Matches lenses by their serialized content, so a range built again with fresh ids is still
 * recognised. The list passed to record must be the one that was sent, in the same order, because
 * refusals are positions in it.
 */
#include "screens/inventory/lenses/form/model/lens_range_retry.h"

#include <algorithm>

QList<LensModel> LensRangeRetry::unsent(const QList<LensModel>& range) const {
  QList<LensModel> lenses;
  std::copy_if(range.begin(), range.end(), std::back_inserter(lenses),
               [this](const LensModel& lens) { return !handedOver_.contains(identity(lens)); });
  return lenses;
}

void LensRangeRetry::record(const QList<LensModel>& sent, const BatchOutcome& outcome) {
  for (qsizetype position = 0; position < sent.size(); ++position) {
    if (std::find(outcome.refusedAt.begin(), outcome.refusedAt.end(), std::size_t(position)) ==
        outcome.refusedAt.end()) {
      handedOver_.insert(identity(sent[position]));
    }
  }
}

QString LensRangeRetry::identity(const LensModel& lens) {
  LensModel::Json record = lens.toJson();
  // These change each time the range is built, so leaving them in would make a stored lens look
  // new.
  for (const char* key : {"id", "created_at", "updated_at"}) {
    record.erase(key);
  }
  return QString::fromStdString(record.dump());
}
