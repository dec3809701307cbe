#include "services/sync/backend_link.h"

#include <QPointer>

#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/sync/sync_service.h"

BackendLink::BackendLink(ApiService& api, QObject* parent) : QObject(parent), api_(api) {
  api_.reportResultsTo([this](const ApiResult& result) { record(result); });
}

BackendLink::~BackendLink() { api_.reportResultsTo({}); }

BackendLink::State BackendLink::stateOf(const ApiResult& result) {
  if (result.ok()) {
    return State::Live;
  }
  const ApiError& error = result.error();
  if (!error.reachedBackend()) {
    return State::Unreachable;
  }
  // A refusal (4xx) is a live answer: the backend works and said no.
  return error.brokenOffByBackend || error.status.value_or(0) >= 500 ? State::ServerFailed : State::Live;
}

void BackendLink::record(const ApiResult& result) {
  const State met = stateOf(result);
  if (met == state_) {
    return;
  }
  state_ = met;
  emit stateChanged(met);
  // Signed out, a replay would go out without a token and be refused; the outbox waits.
  if (met == State::Live && !SessionToken::current().isEmpty() && SyncService::getQueueLength() > 0) {
    QCoro::connect(replay(), this, [] {});
  }
}

QCoro::Task<> BackendLink::replay() {
  QPointer<BackendLink> self(this);
  ReplayProgress progress = [self](int sent, int queued) {
    if (self) {
      emit self->replayProgressed(sent, queued);
    }
  };
  QCoro::Task<ReplayReport> replaying = SyncService::processSyncQueue(api_, std::move(progress));
  const ReplayReport report = co_await replaying;
  // One already under way (the badge's) reports for itself.
  if (self && report.stop != ReplayReport::Stop::AlreadyRunning) {
    emit self->replayFinished();
  }
}
