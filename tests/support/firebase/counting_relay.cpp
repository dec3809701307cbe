/*
 * Passes TCP connections on from a loopback port to a target server and counts the bytes clients
 * sent. relay() pairs each accepted socket with a new one to the target, and signals then carry
 * the bytes both ways, so an event loop has to run. Closing the listener leaves existing pairs
 * connected.
 */
#include "counting_relay.h"

#include <QTcpSocket>
#include <QTest>

CountingRelay::CountingRelay(const QString& target)
    : targetHost_(target.section(QLatin1Char(':'), 0, 0)),
      targetPort_(target.section(QLatin1Char(':'), 1, 1).toUShort()) {
  listenAgain();
  connect(&server_, &QTcpServer::newConnection, this, &CountingRelay::relay);
}

QString CountingRelay::host() const { return QStringLiteral("127.0.0.1:") + QString::number(port_.number()); }

void CountingRelay::stopListening() { server_.close(); }

void CountingRelay::listenAgain() {
  if (server_.isListening()) {
    return;
  }
  if (port_.number() == 0) {
    QTest::qFail(qPrintable(QStringLiteral("the relay has no port: ") + port_.error()), __FILE__, __LINE__);
  } else if (!server_.listen(QHostAddress::LocalHost, port_.number())) {
    QTest::qFail(qPrintable(QStringLiteral("the relay cannot listen on its port: ") + server_.errorString()), __FILE__,
                 __LINE__);
  }
}

void CountingRelay::relay() {
  while (QTcpSocket* client = server_.nextPendingConnection()) {
    // The client is the parent, so deleting it on disconnection deletes its upstream socket too.
    auto* upstream = new QTcpSocket(client);
    // Bytes a client sends before the server answers the connection wait in its socket.
    const auto forward = [this, client, upstream] {
      if (upstream->state() == QAbstractSocket::ConnectedState) {
        // Counted when passed on, not on arrival: bytes that never reach a connected server are
        // not in the total. The connected signal runs this once for whatever waited.
        const QByteArray bytes = client->readAll();
        bytesFromClients_ += bytes.size();
        upstream->write(bytes);
      }
    };
    connect(upstream, &QTcpSocket::connected, client, forward);
    connect(client, &QTcpSocket::readyRead, client, forward);
    connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
    connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    upstream->connectToHost(targetHost_, targetPort_);
  }
}
