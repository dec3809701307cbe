#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QObject>

#include <qcoro/qcorotask.h>

// The wait for a dialog's answer. The kit's dialogs delete themselves on closing, which
// would take a wake-up queued on the dialog with them: the answer is relayed by an object
// of its own. A dialog deleted without an answer counts as rejected. The answer is given
// once: a dialog that finishes and is then deleted in the same turn of the event loop
// would otherwise queue a second wake-up for a wait that has already ended.
class DialogAnswer final : public QObject {
  Q_OBJECT

 public:
  static QCoro::Task<int> of(QDialog* dialog);

  // What the dialog put into `given` before it was accepted; nothing when it was not. The
  // value is held apart from the dialog, which may be gone by the time it is read.
  template <class Value>
  static QCoro::Task<std::optional<Value>> valueOf(QDialog* dialog, std::shared_ptr<std::optional<Value>> given) {
    QCoro::Task<int> answering = of(dialog);
    const int answer = co_await std::move(answering);
    co_return answer == QDialog::Accepted ? *given : std::nullopt;
  }

 signals:
  void answered(int result);

 private:
  void answerOnce(int result);

  bool answered_ = false;
};
