#include "services/sync/backend_link.h"

#include <algorithm>

#include <QPointer>

#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"

namespace {

std::optional<QString> signedInShop() { return OfflineQueue::currentTenantId(SettingsStore::instance()); }

}  // namespace

const QString& BackendLink::checkPath() {
  static const QString path = QStringLiteral("/api/health");
  return path;
}

BackendLink::BackendLink(ApiService& api, QObject* parent) : BackendLink(api, Pauses{}, parent) {}

BackendLink::BackendLink(ApiService& api, Pauses pauses, QObject* parent)
    : QObject(parent), api_(api), pauses_(pauses), pause_(pauses.first) {
  checkTimer_.setSingleShot(true);
  connect(&checkTimer_, &QTimer::timeout, this, [this] { QCoro::connect(check(), this, [] {}); });
  api_.reportResultsTo([this](const ApiResult& result) { record(result); });
  OfflineQueue::tellWhenKept([this] { watchOutbox(); });
  // What an earlier run left in the outbox waits too.
  watchOutbox();
}

BackendLink::~BackendLink() {
  OfflineQueue::tellWhenKept({});
  api_.reportResultsTo({});
}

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
  if (met != state_) {
    state_ = met;
    emit stateChanged(met);
    // Signed out, a replay would go out without a token and be refused; the outbox waits.
    if (met == State::Live && !replaying_ && somethingWaits()) {
      startReplay();
    }
  }
  watchOutbox();
}

bool BackendLink::somethingWaits() const {
  if (SessionToken::current().isEmpty()) {
    return false;
  }
  // Takes over an earlier build's outbox first, once.
  const int length = SyncService::getQueueLength();
  if (length == 0) {
    return false;
  }
  // What a whole replay for this shop left belongs to other shops, and waits for them.
  return !(settled_ && settled_->length == length && settled_->shop == signedInShop().value_or(QString()));
}

void BackendLink::watchOutbox() {
  if (checkTimer_.isActive() || checking_ || replaying_) {
    return;
  }
  if (!somethingWaits()) {
    pause_ = pauses_.first;
    return;
  }
  checkTimer_.start(pause_);
}

QCoro::Task<> BackendLink::check() {
  if (replaying_ || !somethingWaits()) {
    watchOutbox();
    co_return;
  }
  checking_ = true;
  QPointer<BackendLink> self(this);
  // Its result comes through record(), like every other request's.
  QCoro::Task<ApiResult> asking = api_.getLive(checkPath());
  static_cast<void>(co_await std::move(asking));
  if (!self) {
    co_return;
  }
  checking_ = false;
  pause_ = std::min(pause_ * 2, pauses_.longest);
  if (state_ == State::Live && !replaying_ && somethingWaits()) {
    startReplay();
  } else {
    watchOutbox();
  }
}

void BackendLink::startReplay() {
  replaying_ = true;
  QCoro::connect(replay(), this, [this] {
    replaying_ = false;
    watchOutbox();
  });
}

QCoro::Task<> BackendLink::replay() {
  QPointer<BackendLink> self(this);
  ReplayProgress progress = [self](int sent, int queued) {
    if (self) {
      emit self->replayProgressed(sent, queued);
    }
  };
  const std::optional<QString> shop = signedInShop();
  QCoro::Task<ReplayReport> replaying = SyncService::processSyncQueue(api_, std::move(progress));
  const ReplayReport report = co_await replaying;
  if (!self) {
    co_return;
  }
  if (report.stop == ReplayReport::Stop::Finished || report.stop == ReplayReport::Stop::NothingToSend) {
    settled_ = Settled{shop.value_or(QString()), OfflineQueue::length()};
  }
  // One already under way (the badge's) reports for itself.
  if (report.stop != ReplayReport::Stop::AlreadyRunning) {
    emit self->replayFinished();
  }
}
