/*
 * Turns a dialog's finished or destroyed signal, whichever comes first, into the one signal the
 * coroutine awaits.
 */
#include "widgets/dialog_answer.h"

#include <QDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

QCoro::Task<int> DialogAnswer::of(QDialog* dialog) {
  auto* relay = new DialogAnswer;
  connect(dialog, &QDialog::finished, relay, [relay](int result) { relay->answerOnce(result); }, Qt::DirectConnection);
  connect(dialog, &QObject::destroyed, relay, [relay] { relay->answerOnce(QDialog::Rejected); }, Qt::DirectConnection);
  const std::optional<int> result = co_await qCoro(relay, &DialogAnswer::answered);
  relay->deleteLater();
  co_return result.value_or(QDialog::Rejected);
}

void DialogAnswer::answerOnce(int result) {
  if (answered_) {
    return;
  }
  // Set before emitting, so a second call made during the emission already returns early.
  answered_ = true;
  emit answered(result);
}
