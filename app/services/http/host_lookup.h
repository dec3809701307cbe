#pragma once

#include <chrono>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

// A host-name lookup through the system's resolver with a time limit of its own: the
// resolver may take far longer to give up when no name service answers.
class HostLookup : public QObject {
  Q_OBJECT

 public:
  // True when `host` resolves to at least one address within `limit`; a lookup still
  // running at the limit is aborted and counts as false.
  static QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds limit);

 signals:
  void answered(bool resolved);

 private:
  HostLookup() = default;
};
