#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"

class ApiService;

// Whether the shop's backend answered the latest requests of the REST client: live, reached
// but failing (a 5xx, a connection it broke off), or out of reach. When a request gets
// through again after failures while writes wait in the outbox and someone is signed in,
// the outbox is replayed once, so that what was saved offline goes up without anyone
// asking; a replay that is already running is not started twice. Owned by the composition root; the sidebar's mark
// and the dashboard's sync badge follow it.
class BackendLink final : public QObject {
  Q_OBJECT

 public:
  enum class State { Live, ServerFailed, Unreachable };
  Q_ENUM(State)

  // Hears every result of `api` until it goes.
  explicit BackendLink(ApiService& api, QObject* parent = nullptr);
  ~BackendLink() override;
  BackendLink(const BackendLink&) = delete;
  BackendLink& operator=(const BackendLink&) = delete;

  State state() const { return state_; }
  // What one request met.
  void record(const ApiResult& result);

 signals:
  void stateChanged(BackendLink::State state);
  // A replay started here on the backend's return: how far it has come, and its end
  // (not told when another replay was already under way).
  void replayProgressed(int sent, int queued);
  void replayFinished();

 private:
  static State stateOf(const ApiResult& result);
  QCoro::Task<> replay();

  ApiService& api_;
  State state_ = State::Live;
};
