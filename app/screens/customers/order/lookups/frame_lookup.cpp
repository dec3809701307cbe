/*
 * Turns typed or scanned text into a chosen frame or a list of candidates. Each text is first
 * matched against the form's own frames; failing that, edit() passes it to the settled search and
 * enter() asks the backend at once. Every edit, choice or clearing first calls dropLookups(), so a
 * late answer cannot overwrite newer input. Listeners follow two signals: fieldTextSet when the
 * code sets the text, and changed when what is shown may differ.
 */
#include "screens/customers/order/lookups/frame_lookup.h"

#include <QPointer>

#include "core/json_values.h"
#include "screens/customers/order/lookups/barcode_candidates.h"
#include "screens/customers/order/lookups/inventory_query.h"
#include "services/export/number_text.h"
#include "services/http/api_service.h"

namespace {

// Frames are compared by id alone, so a changed price or colour does not count as another choice.
bool sameChoice(const std::optional<FrameModel>& a, const std::optional<FrameModel>& b) {
  return a.has_value() == b.has_value() && (!a || a->id == b->id);
}

}  // namespace

FrameLookup::FrameLookup(ApiService& api, Inputs inputs, PickerReports<FrameModel> reports, QObject* parent)
    : QObject(parent), api_(api), reports_(std::move(reports)), choice_(std::nullopt, false) {
  takeInputs(inputs);
}

// Inputs that repeat the present choice only replace the frames used for local matches, without a
// signal.
void FrameLookup::setInputs(const Inputs& inputs) {
  if (!sameChoice(inputs.selectedFrame, choice_.selected()) || inputs.isCustomFrame != choice_.custom()) {
    takeInputs(inputs);
    emit changed();
    return;
  }
  frames_ = inputs.frames;
}

void FrameLookup::takeInputs(const Inputs& inputs) {
  choice_ = PickedItem<FrameModel>(inputs.selectedFrame, inputs.isCustomFrame);
  frames_ = inputs.frames;
  firstFrames_ = inputs.frames.mid(0, kSuggestions);
  // Only an empty field is filled, so new inputs do not overwrite what the user has typed.
  if (fieldText_.isEmpty()) {
    if (choice_.selected()) {
      setField(displayText(*choice_.selected()));
    } else if (choice_.custom() && !inputs.customText.isEmpty()) {
      setField(inputs.customText);
    }
  }
}

void FrameLookup::edit(const QString& text) {
  fieldText_ = text;
  // An answer for the text before this edit is no longer wanted.
  dropLookups();
  // Comes before the match below, so that a frame found there is the last choice made.
  choice_.typed(text, reports_);
  emit changed();
  if (!chooseLocalMatch(text.trimmed())) {
    settledSearch_.edit(text);
  }
}

void FrameLookup::enter() {
  const QString code = fieldText_.trimmed();
  dropLookups();
  if (!code.isEmpty() && !chooseLocalMatch(code)) {
    // A QCoro task starts at once and runs on after its Task object is gone, so lookUp() must
    // itself guard against this object's end.
    QCoro::Task<> looking = lookUp(code);
  }
}

void FrameLookup::pick(const FrameModel& frame) {
  dropLookups();
  choice_.choose(frame, reports_);
  setField(displayText(frame));
  emit changed();
}

void FrameLookup::clear() {
  dropLookups();
  setField(QString());
  choice_.clear(reports_);
  emit changed();
}

// A blank field offers the first suggestions. During a lookup the list is empty, so results for an
// older text are not offered for the new one.
QList<FrameModel> FrameLookup::listed() const {
  if (fieldText_.trimmed().isEmpty()) {
    return firstFrames_;
  }
  return loading_ ? QList<FrameModel>() : searchResults_;
}

bool FrameLookup::showsClear() const { return !fieldText_.isEmpty() || choice_.selected() || choice_.custom(); }

// For text set by the code; edit() assigns the member directly, because its text came from the
// field.
void FrameLookup::setField(const QString& text) {
  fieldText_ = text;
  emit fieldTextSet(text);
}

bool FrameLookup::chooseLocalMatch(const QString& code) {
  if (code.isEmpty()) {
    return false;
  }
  const std::optional<FrameModel> local = localMatch(frames_, code);
  if (local) {
    selectProgrammatically(*local);
  }
  return local.has_value();
}

QCoro::Task<> FrameLookup::lookUp(QString code) {
  QPointer<FrameLookup> self(this);
  // The number marks this lookup as the newest. If it takes 5 and an edit raises the counter to 6,
  // the answer to 5 is dropped. `self` is tested first, since the counter cannot be read once the
  // object is gone.
  const quint64 lookup = ++newestLookup_;
  const auto stillWanted = [self, lookup] { return self && self->newestLookup_ == lookup; };
  loading_ = true;
  emit changed();
  // A code of any length that one frame of the shop matches exactly is chosen, as one of
  // the form's own frames is at once; a code of barcode length is also tried by prefix.
  CandidateSearch<FrameModel> search{
      .query = [&api = api_](QString text) { return searchFrames(api, std::move(text)); },
      .matchesExactly = &FrameLookup::matchesExactly,
      .barcode = [](const FrameModel& frame) { return frame.barcode; },
      .key = [](const FrameModel& frame) { return frame.id; },
      .stillWanted = stillWanted,
  };
  QCoro::Task<std::optional<QList<FrameModel>>> looking = barcodeCandidates(std::move(search), code);
  const std::optional<QList<FrameModel>> found = co_await looking;
  // Must precede any use of a member, as the object may be gone. A superseded lookup also leaves
  // `loading_` alone, since that flag now belongs to whatever replaced it.
  if (!found || !stillWanted()) {
    co_return;
  }
  loading_ = false;
  // One result is not enough: code 12345678 may find a lone frame with barcode 123456 by prefix,
  // and that one is listed for the user to confirm.
  if (found->size() == 1 && matchesExactly(found->first(), code)) {
    selectProgrammatically(found->first());
    co_return;
  }
  searchResults_ = std::move(*found);
  emit changed();
}

// Cancels a search still waiting and outdates one already sent; the request itself runs on, but
// its answer is ignored.
void FrameLookup::dropLookups() {
  settledSearch_.cancel();
  ++newestLookup_;
  loading_ = false;
}

// Differs from pick() in reporting a scan match, which a choice made by hand does not do.
void FrameLookup::selectProgrammatically(const FrameModel& frame) {
  if (reports_.onScanMatched) {
    reports_.onScanMatched();
  }
  dropLookups();
  choice_.choose(frame, reports_);
  setField(displayText(frame));
  emit changed();
}

QString FrameLookup::displayText(const FrameModel& frame) {
  return frame.brand + QLatin1Char(' ') + frame.model_number + QStringLiteral(" (") + frame.color +
         QStringLiteral(") - Price: ") + NumberText::real(frame.selling_price);
}

// Expects `code` already trimmed. Barcodes must agree in case, model numbers need not: ax10 finds
// AX10. Blank fields of a frame match nothing.
bool FrameLookup::matchesExactly(const FrameModel& frame, const QString& code) {
  const QString barcode = frame.barcode.trimmed();
  const QString model = frame.model_number.trimmed();
  return (!barcode.isEmpty() && barcode == code) ||
         (!model.isEmpty() && model.compare(code, Qt::CaseInsensitive) == 0);
}

// The first match in list order wins, even if several frames share a model number.
std::optional<FrameModel> FrameLookup::localMatch(const QList<FrameModel>& frames, const QString& code) {
  for (const FrameModel& frame : frames) {
    if (matchesExactly(frame, code)) {
      return frame;
    }
  }
  return std::nullopt;
}

// Static and given the service, so a request does not depend on the lookup object staying alive. A
// failed request and a body without a list both answer no frames.
QCoro::Task<QList<FrameModel>> FrameLookup::searchFrames(ApiService& api, QString text) {
  const QString path = InventoryQuery::path(
      QStringLiteral("/api/inventory/frames"), text,
      {{QStringLiteral("page"), QStringLiteral("1")}, {QStringLiteral("limit"), QString::number(kSearched)}});
  QCoro::Task<ApiResult> asking = api.get(path);
  const ApiResult result = co_await asking;
  QList<FrameModel> frames;
  if (!result.ok()) {
    co_return frames;
  }
  const nlohmann::ordered_json& rows = json_values::member(result.value().body, "data");
  if (!rows.is_array()) {
    co_return frames;
  }
  for (const nlohmann::ordered_json& row : rows) {
    const RecordRead<FrameModel> frame = FrameModel::fromJson(row);
    // One unreadable row voids the whole answer, so a partial list is not taken for the full
    // result.
    if (!frame.ok()) {
      co_return QList<FrameModel>();
    }
    frames.append(frame.value());
  }
  co_return frames;
}
