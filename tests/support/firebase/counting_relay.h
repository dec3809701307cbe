#pragma once

#include <QString>
#include <QTcpServer>

#include "reserved_port.h"

// A loopback relay in front of a server: whatever a client sends goes on to the server
// and back, byte for byte, and the bytes clients sent are counted, so that a test can
// tell whether anything talked to that server at all.
class CountingRelay : public QObject {
  Q_OBJECT

 public:
  // `target` is "host:port".
  explicit CountingRelay(const QString& target);

  // "127.0.0.1:<port>" of the relay.
  QString host() const;
  qint64 bytesFromClients() const { return bytesFromClients_; }
  // The server out of reach, as offline: new connections are refused until listenAgain(),
  // which takes the same port back (and does nothing while listening).
  void stopListening();
  void listenAgain();

 private:
  void relay();

  QTcpServer server_;
  QString targetHost_;
  quint16 targetPort_ = 0;
  // Its own for as long as it lives, so that listenAgain() finds it free.
  ReservedPort port_;
  qint64 bytesFromClients_ = 0;
};
