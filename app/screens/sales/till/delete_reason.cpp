/*
 * Lists the reason codes and applies the note rule, which counts characters only after trimming.
 */
#include "screens/sales/till/delete_reason.h"

namespace {


}  // namespace

const QStringList& DeleteReason::codes() {
  static const QStringList codes{QStringLiteral("wrong_item"),     QStringLiteral("wrong_price"),
                                 QStringLiteral("customer_cancelled"), QStringLiteral("duplicate_entry"),
                                 QStringLiteral("payment_failed"), QStringLiteral("test_entry"),
                                 kOther};
  return codes;
}

bool DeleteReason::mayConfirm(const QString& code, const QString& note) {
  // For "other", " ab " trims to two characters and is refused, while "abc" passes. Any other code
  // passes even with an empty note.
  return code != kOther || note.trimmed().size() >= kOtherNoteLength;
}

DeleteReason DeleteReason::of(const QString& code, const QString& note) {
  const QString trimmed = note.trimmed();
  return {code, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed)};
}
