/*
 * Runs the reads behind the audit page and keeps their answers for widgets to draw. loadAll takes
 * a fresh load number, starts four reads together and passes the joined result to takeAnswers,
 * which stores all four or none. setFilters takes the same path, while loadMore and decide are
 * coroutines that return their failure to the caller instead of putting it in errorKey_. Stored
 * changes are announced through changed(), and listeners then read the state again through its
 * getters.
 */
#include "screens/audit/owner_audit_state.h"

#include <algorithm>
#include <limits>

#include <QPointer>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

using Json = nlohmann::ordered_json;

// The comparison is made in lower case, so "Owner" and "owner" both match. An account type missing
// from the settings becomes an empty string and gives false.
bool isOwnerOrAdmin() {
  const QString type = SettingsStore::instance().get(keys::accountType).value_or(QString()).toLower();
  return type == QLatin1String("owner") || type == QLatin1String("admin");
}

Json listIn(const Json& answer, const char* key) {
  const Json& list = json_values::member(answer, key);
  return list.is_array() ? list : Json::array();
}

// The page an answer of a paged list holds; 1 when it does not say.
int pageOf(const Json& answer) {
  const Json& page = json_values::member(json_values::member(answer, "pageInfo"), "page");
  if (page.is_null()) {
    return 1;
  }
  // The upper bound is one below the largest int because loadMore adds 1 to the result, which
  // would otherwise overflow. A negative page becomes 0, so the page asked for next is 1.
  return static_cast<int>(std::clamp<qint64>(json_values::wholeNumber(page), 0, std::numeric_limits<int>::max() - 1));
}

// The four reads run at once; waiting for each in turn ends with the last of them.
QCoro::Task<OwnerAuditState::Answers> readAll(AuditApi api, AuditFilters filters) {
  // A QCoro task starts running when its function is called, so all four are begun and held here
  // before the first co_await. Awaiting each call directly would run them one after another.
  QCoro::Task<AuditApi::Answer> summaryRead = api.staffSummary(filters);
  QCoro::Task<AuditApi::Answer> leakageRead = api.discountLeakage(filters);
  QCoro::Task<AuditApi::Answer> voidsRead = api.voidHistory(filters);
  QCoro::Task<AuditApi::Answer> shiftsRead = api.shiftHistory(filters);
  AuditApi::Answer summary = co_await summaryRead;
  AuditApi::Answer leakage = co_await leakageRead;
  AuditApi::Answer voids = co_await voidsRead;
  AuditApi::Answer shifts = co_await shiftsRead;
  co_return OwnerAuditState::Answers{std::move(summary), std::move(leakage), std::move(voids), std::move(shifts)};
}

}  // namespace

OwnerAuditState::OwnerAuditState(ApiService& api, QObject* parent)
    : QObject(parent), api_(api), mayDecide_(isOwnerOrAdmin()) {}

QString OwnerAuditState::errorKeyOf(const AuditFailure& failure) {
  if (failure.isOffline()) {
    return QStringLiteral("pos_audit_offline");
  }
  if (failure.kind == AuditFailure::Kind::Http && failure.status == 403) {
    return QStringLiteral("pos_audit_denied");
  }
  return QStringLiteral("pos_err_generic");
}

void OwnerAuditState::loadAll() {
  const int load = ++load_;
  loading_ = true;
  errorKey_.reset();
  // Sent before the reads start, so listeners see loading_ set and the old failure gone while the
  // answers are on their way.
  emit changed();
  QCoro::connect(readAll(api_, filters_), this, [this, load](const Answers& answers) { takeAnswers(load, answers); });
}

void OwnerAuditState::takeAnswers(int load, const Answers& answers) {
  // A superseded load returns before touching loading_. With loads 1 and 2 running, the end of 1
  // leaves loading_ true until 2 ends.
  if (load != load_) {
    return;
  }
  loading_ = false;
  // All four are checked before any is stored, so answers for different filters never mix. When
  // several failed, the first in this order gives the error key.
  for (const AuditApi::Answer* answer : {&answers.summary, &answers.leakage, &answers.voids, &answers.shifts}) {
    if (!answer->ok()) {
      // The answers of the last load that succeeded stay for the cards.
      errorKey_ = errorKeyOf(answer->error());
      emit changed();
      return;
    }
  }
  summary_ = answers.summary.value();
  leakage_ = answers.leakage.value();
  voids_ = answers.voids.value();
  shifts_ = answers.shifts.value();
  emit changed();
}

void OwnerAuditState::loadFilters() {
  QCoro::connect(api_.filters(), this, [this](const AuditApi::Answer& answer) { takeChoices(answer); });
}

void OwnerAuditState::takeChoices(const AuditApi::Answer& answer) {
  if (!answer.ok()) {
    return;
  }
  staffChoices_ = listIn(answer.value(), "staff");
  terminalChoices_ = listIn(answer.value(), "terminals");
  emit changed();
}

void OwnerAuditState::setFilters(AuditFilters filters) {
  filters_ = std::move(filters);
  loadAll();
}

QCoro::Task<std::optional<AuditFailure>> OwnerAuditState::loadMore(List list) {
  // Null means no load has succeeded yet, so there is no page to continue from. The copy keeps the
  // rows at hand across the co_await, whatever happens to the stored answer.
  const Json base = answerOf(list);
  if (base.is_null()) {
    co_return std::nullopt;
  }
  const int load = load_;
  const QPointer<OwnerAuditState> self(this);
  const AuditApi api = api_;
  const int next = pageOf(base) + 1;
  QCoro::Task<AuditApi::Answer> reading =
      list == List::Voids ? api.voidHistory(filters_, next) : api.shiftHistory(filters_, next);
  const AuditApi::Answer answer = co_await reading;
  // self is tested first because load_ is a member of the object that may be gone.
  if (!self || load != load_) {
    // The filters changed or the page was read again meanwhile: these rows belong to
    // an answer no longer shown.
    co_return std::nullopt;
  }
  if (!answer.ok()) {
    co_return answer.error();
  }
  // The new answer supplies everything but the rows, its pageInfo included, so the next call
  // counts on from there. A base at page 2 with 40 rows and an answer for page 3 with 20 give page
  // 3 with 60 rows, the older ones first.
  Json merged = answer.value();
  Json rows = listIn(base, "data");
  for (const Json& row : listIn(merged, "data")) {
    rows.push_back(row);
  }
  merged["data"] = std::move(rows);
  storedAnswer(list) = std::move(merged);
  emit changed();
  co_return std::nullopt;
}

QCoro::Task<std::optional<AuditFailure>> OwnerAuditState::decide(QString saleId, bool approve) {
  const QPointer<OwnerAuditState> self(this);
  const AuditApi api = api_;
  QCoro::Task<AuditApi::Done> deciding = api.decideDiscount(std::move(saleId), approve);
  const AuditApi::Done done = co_await deciding;
  if (!done.ok()) {
    co_return done.error();
  }
  // The state may have been destroyed while the decision was on its way; the result is still
  // returned to the caller, but nothing is reloaded.
  if (self) {
    self->loadAll();
  }
  co_return std::nullopt;
}
