/*
 * Bridges Qt's callback-style host lookup to a coroutine: the callback emits a signal, and the
 * coroutine awaits that signal or the time limit, whichever comes first.
 */
#include "services/http/host_lookup.h"

#include <optional>

#include <QHostInfo>

#include <qcoro/qcorosignal.h>

QCoro::Task<bool> HostLookup::resolves(QString host, std::chrono::milliseconds limit) {
  HostLookup lookup;
  const auto onAnswer = [&lookup](const QHostInfo& info) {
    const QList<QHostAddress> addresses = info.addresses();
    emit lookup.answered(!addresses.isEmpty() && !addresses.first().isNull());
  };
  const int lookupId = QHostInfo::lookupHost(host, &lookup, onAnswer);
  QCoro::Task<std::optional<bool>> waiting = qCoro(&lookup, &HostLookup::answered, limit);
  const std::optional<bool> resolved = co_await waiting;
  // An empty optional means the limit passed, unlike a finished lookup that answered false.
  if (!resolved) {
    QHostInfo::abortHostLookup(lookupId);
    co_return false;
  }
  co_return *resolved;
}
