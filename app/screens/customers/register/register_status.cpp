/*
 * Matches whole status words against fixed spellings, with three degrees of folding: normalise
 * keeps unknown words, offered turns them into "pending", and forWrite touches only the finished
 * ones.
 */
#include "screens/customers/register/register_status.h"

#include <QHash>

namespace {

const QString kCompleted = QStringLiteral("completed");
const QString kCancelled = QStringLiteral("cancelled");
const QString kPending = QStringLiteral("pending");

// Expects a trimmed, lower-case word. "completed" isn't among its words, so offered and forWrite
// test that one beside it.
bool finishes(const QString& word) {
  return word == QLatin1String("complete") || word == QLatin1String("done") || word == QLatin1String("delivered") ||
         word == QLatin1String("deliver");
}

}  // namespace

QString RegisterStatus::normalise(const QString& status) {
  const QString word = status.trimmed().toLower();
  if (finishes(word)) {
    return kCompleted;
  }
  if (word == QLatin1String("ready for pickup") || word == QLatin1String("ready_for_pickup")) {
    return QStringLiteral("ready");
  }
  if (word == QLatin1String("canceled")) {
    return kCancelled;
  }
  return word.isEmpty() ? kPending : word;
}

QString RegisterStatus::offered(const QString& status) {
  const QString word = status.trimmed().toLower();
  if (finishes(word) || word == kCompleted) {
    return kCompleted;
  }
  return word == kCancelled || word == QLatin1String("canceled") ? kCancelled : kPending;
}

// The text is compared without trimming or lowering: "done" becomes "completed", but "Done" goes
// out as "Done".
QString RegisterStatus::forWrite(const QString& status) {
  return finishes(status) || status == kCompleted ? kCompleted : status;
}
