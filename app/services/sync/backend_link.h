#pragma once

#include <chrono>
#include <optional>

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"

class ApiService;

// Whether the shop's backend answered the latest requests of the REST client: live, reached
// but failing (a 5xx, a connection it broke off), or out of reach. The program is online
// when its backend answers; no public host is asked.
//
// While writes of the signed-in shop wait in the outbox, the link asks the backend on its
// own (a cheap route, after a pause that doubles from a few seconds up to a minute), so
// that the sidebar turns live and the outbox is replayed as soon as the backend answers,
// with nobody opening a page. When a request gets through again after failures while
// writes wait and someone is signed in, the outbox is replayed once; a replay that is
// already running is not started twice. Nothing is asked while the outbox holds nothing
// of this shop. Owned by the composition root; the sidebar's mark and the dashboard's sync
// badge follow it.
class BackendLink final : public QObject {
  Q_OBJECT

 public:
  enum class State { Live, ServerFailed, Unreachable };
  Q_ENUM(State)

  // The pause before the first check of a waiting outbox, and the longest between two.
  struct Pauses {
    std::chrono::milliseconds first{3000};
    std::chrono::milliseconds longest{60000};
  };

  // The route the check asks; it reads nothing.
  static const QString& checkPath();

  // Hears every result of `api`, and every write kept in the outbox, until it goes.
  explicit BackendLink(ApiService& api, QObject* parent = nullptr);
  BackendLink(ApiService& api, Pauses pauses, QObject* parent = nullptr);
  ~BackendLink() override;
  BackendLink(const BackendLink&) = delete;
  BackendLink& operator=(const BackendLink&) = delete;

  State state() const { return state_; }
  // What one request met.
  void record(const ApiResult& result);

 signals:
  void stateChanged(BackendLink::State state);
  // A replay started here: how far it has come, and its end (not told when another
  // replay was already under way).
  void replayProgressed(int sent, int queued);
  void replayFinished();

 private:
  // The outbox's entries of another shop, as the last whole replay for a shop left them.
  struct Settled {
    QString shop;
    int length = 0;
  };

  static State stateOf(const ApiResult& result);
  // Whether someone is signed in and the outbox holds writes of their shop.
  bool somethingWaits() const;
  // Starts the next check unless one is due, under way or not needed.
  void watchOutbox();
  QCoro::Task<> check();
  void startReplay();
  QCoro::Task<> replay();

  ApiService& api_;
  Pauses pauses_;
  std::chrono::milliseconds pause_;
  QTimer checkTimer_;
  bool checking_ = false;
  bool replaying_ = false;
  std::optional<Settled> settled_;
  State state_ = State::Live;
};
