#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

class QDialog;

// The wait for a dialog's answer. The kit's dialogs delete themselves on closing, which
// would take a wake-up queued on the dialog with them: the answer is relayed by an object
// of its own. A dialog deleted without an answer counts as rejected. The answer is given
// once: a dialog that finishes and is then deleted in the same turn of the event loop
// would otherwise queue a second wake-up for a wait that has already ended.
class DialogAnswer final : public QObject {
  Q_OBJECT

 public:
  static QCoro::Task<int> of(QDialog* dialog);

 signals:
  void answered(int result);

 private:
  void answerOnce(int result);

  bool answered_ = false;
};
