/*
 * Keeps the choice, the field's text and the known lines of one eye's lens picker in step. Typing
 * tries the form's own lines first; a text that matches none waits in the settled search, which
 * runs the same barcode scan as Enter. The scan passes a text unfit for a barcode on to the list
 * search. Both are coroutines that outlast the call that started them, so they hold a guarded
 * pointer to the object; the list search also numbers its runs and takes only the newest one's
 * answer.
 */
#include "screens/customers/order/lookups/lens_lookup.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/order/lookups/barcode_candidates.h"
#include "screens/customers/order/lookups/inventory_query.h"
#include "screens/customers/order/lookups/lens_texts.h"
#include "services/http/api_service.h"

namespace {

// Two empty choices are the same, and two lenses are when id and barcode agree; a lens that
// differs only in its price is no new choice.
bool sameChoice(const std::optional<LensModel>& a, const std::optional<LensModel>& b) {
  return a.has_value() == b.has_value() && (!a || (a->id == b->id && a->barcode == b->barcode));
}

// The backend searches each member of a line alone, so of a text spanning several ("zeiss
// -1.25") it is asked for the longest word, and the list filters by the whole text.
QString longestWord(const QString& text) {
  // Only a strictly longer word replaces the one held, so the first of equals wins: both words of
  // "zeiss -1.25" have five characters, and "zeiss" is returned. Blank text gives an empty string.
  QString longest;
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    if (word.size() > longest.size()) {
      longest = word;
    }
  }
  return longest;
}

// A power as a plain decimal ("-1.25"), as the backend reads it.
QString powerText(double power) {
  // -1.25 is first written "-1.250000" and loses its four zeros; 2 goes from "2.000000" to "2."
  // and then "2". The point ends the loop, so zeros before it survive and 10 stays "10".
  QString text = QString::number(power, 'f', 6);
  while (text.endsWith(QLatin1Char('0'))) {
    text.chop(1);
  }
  if (text.endsWith(QLatin1Char('.'))) {
    text.chop(1);
  }
  return text;
}

}  // namespace

LensLookup::LensLookup(ApiService& api, Inputs inputs, PickerReports<LensModel> reports, QObject* parent)
    : QObject(parent),
      api_(api),
      reports_(std::move(reports)),
      choice_(inputs.selectedLens, inputs.isCustomLens),
      lenses_(inputs.lenses),
      catalog_(inputs.lenses),
      targetSph_(inputs.targetSph),
      targetCyl_(inputs.targetCyl),
      powers_(LensPowers::of(inputs.targetSph, inputs.targetCyl)) {
  // Nothing can be connected to the new object yet, so its first text has to be read from
  // fieldText() and not awaited as a signal.
  refillField(inputs.customText);
  if (powers_.anyUsed()) {
    // A QCoro task starts at once and runs on after its handle is destroyed, so letting `finding`
    // go does not cancel the search.
    QCoro::Task<> finding = findLines(QString(), false);
  }
}

void LensLookup::setInputs(const Inputs& inputs) {
  const bool choiceChanged =
      !sameChoice(inputs.selectedLens, choice_.selected()) || inputs.isCustomLens != choice_.custom();
  const bool powersChanged = inputs.targetSph != targetSph_ || inputs.targetCyl != targetCyl_;
  // isSharedWith compares storage, not contents: an equal list held separately counts as changed
  // and rebuilds the catalog.
  const bool linesChanged = !inputs.lenses.isSharedWith(lenses_);
  if (linesChanged) {
    lenses_ = inputs.lenses;
    showLines();
  }
  if (!choiceChanged && !powersChanged) {
    if (linesChanged) {
      emit changed();
    }
    return;
  }
  if (choiceChanged) {
    choice_ = PickedItem<LensModel>(inputs.selectedLens, inputs.isCustomLens);
  }
  if (powersChanged) {
    targetSph_ = inputs.targetSph;
    targetCyl_ = inputs.targetCyl;
    powers_ = LensPowers::of(targetSph_, targetCyl_);
    // Only a lens chosen before the powers changed is dropped.
    if (!choiceChanged && choice_.selected()) {
      choice_ = PickedItem<LensModel>(std::nullopt, choice_.custom());
      QPointer<LensLookup> self(this);
      // The form hears of the dropped lens once control is back in the event loop, not from inside
      // its own call of setInputs.
      QTimer::singleShot(0, this, [self] {
        if (self && self->reports_.onSelected) {
          self->reports_.onSelected(std::nullopt);
        }
      });
    }
    // refillField leaves a field with text alone, so the field is emptied first. After a dropped
    // lens it then stays empty, while a lens that came with the new powers is written again.
    setField(QString());
    // With neither power in use this sends no request: it empties the found lines and makes any
    // older answer still on its way outdated.
    QCoro::Task<> finding = findLines(QString(), false);
  }
  refillField(inputs.customText);
  emit changed();
}

void LensLookup::refillField(const QString& customText) {
  // Taking over a choice does not reword what the field already shows.
  if (!fieldText_.isEmpty()) {
    return;
  }
  if (choice_.selected()) {
    setField(LensTexts::refill(*choice_.selected()));
  } else if (choice_.custom() && !customText.isEmpty()) {
    setField(customText);
  }
}

void LensLookup::edit(const QString& text) {
  // Set directly and not through setField: the text came from the field, and fieldTextSet would
  // send it back there.
  fieldText_ = text;
  // Typing is reported before the match is tried, so a barcode the form knows is told first as
  // custom text and then as the lens.
  choice_.typed(text, reports_);
  emit changed();
  if (!chooseLocalMatch(text.trimmed())) {
    settledLookup_.edit(text);
  }
}

void LensLookup::enter() {
  // Enter looks the text up now; a settled search left waiting would look it up a second time.
  settledLookup_.cancel();
  QCoro::Task<> looking = handleBarcodeScan(fieldText_);
}

void LensLookup::pick(const LensModel& lens) {
  settledLookup_.cancel();
  choice_.choose(lens, reports_);
  setField(LensTexts::listChoice(lens));
  emit changed();
}

void LensLookup::clear() {
  settledLookup_.cancel();
  setField(QString());
  choice_.clear(reports_);
  emit changed();
}

std::vector<LensCatalog::Row> LensLookup::listed() const {
  return LensCatalog::listed(candidates_, catalog_, fieldText_, powers_);
}

bool LensLookup::showsClear() const { return !fieldText_.isEmpty() || choice_.selected() || choice_.custom(); }

void LensLookup::setField(const QString& text) {
  fieldText_ = text;
  emit fieldTextSet(text);
}

QCoro::Task<> LensLookup::handleBarcodeScan(QString text) {
  QPointer<LensLookup> self(this);
  const QString code = text.trimmed();
  // Tried again although edit() has done so, because setInputs may have brought new lines since.
  if (chooseLocalMatch(code)) {
    co_return;
  }
  // Enter on an empty field ends here as well: it searches without a text, which takes the list
  // back to the form's lines and those of the eye's powers.
  if (code.size() < kShortestPrefixBarcode || code.contains(QRegularExpression(QStringLiteral("\\s")))) {
    QCoro::Task<> finding = findLines(code, !code.isEmpty());
    co_return;
  }
  searching_ = true;
  emit changed();
  // The query captures the service and not this object, and the test of the field's text goes
  // through the guarded pointer, because the search may still be running when the lookup is gone.
  CandidateSearch<LensModel> search{
      .query = [&api = api_](QString q) { return queryLenses(api, std::move(q)); },
      .matchesExactly = &LensLookup::matchesExactly,
      .barcode = [](const LensModel& lens) { return lens.barcode; },
      .key = [](const LensModel& lens) { return lens.id + QLatin1Char('|') + lens.barcode; },
      .stillWanted = [self, code] { return self && self->fieldText_.trimmed() == code; },
  };
  QCoro::Task<std::optional<QList<LensModel>>> looking = barcodeCandidates(std::move(search), code);
  const std::optional<QList<LensModel>> candidates = co_await looking;
  // No member may be touched after the wait until this test has passed.
  if (!self) {
    co_return;
  }
  searching_ = false;
  // A lone candidate found by only a part of the code is listed, not chosen; choosing takes the
  // whole barcode.
  if (candidates && candidates->size() == 1 && matchesExactly(candidates->first(), code)) {
    selectProgrammatically(candidates->first());
    co_return;
  }
  if (candidates && !candidates->isEmpty()) {
    candidates_ = LensCatalog(*candidates);
  }
  emit changed();
}

QCoro::Task<> LensLookup::findLines(QString text, bool byText) {
  QPointer<LensLookup> self(this);
  const quint64 search = ++newestSearch_;
  const QString word = byText ? longestWord(text) : QString();
  const LensPowers powers = powers_;
  QList<LensModel> lines;
  // The eye's lines get a request of their own because the text search below stops at kListed
  // lines and could leave them out. For "zeiss sv" and a sphere of -1.25, the first request asks
  // for "zeiss" with that sphere, the second for "zeiss" alone.
  if (powers.anyUsed()) {
    QCoro::Task<QList<LensModel>> asking = listLines(api_, word, powers);
    lines = co_await asking;
  }
  // The second request is skipped when the object is gone or a newer search began during the
  // first; `self` is tested before api_ is read.
  if (byText && self && self->newestSearch_ == search) {
    QCoro::Task<QList<LensModel>> asking = listLines(api_, word, {});
    lines += co_await asking;
  }
  if (!self || self->newestSearch_ != search) {
    co_return;
  }
  found_ = std::move(lines);
  showLines();
  emit changed();
}

// The form's lines come first and win over found ones with the same id. Ids are noted as found
// lines are added, since the two requests of findLines can return the same line. The rebuilt
// catalog has new entries, so rows taken from listed() earlier are no longer valid.
void LensLookup::showLines() {
  QList<LensModel> known = lenses_;
  QSet<QString> ids;
  for (const LensModel& lens : known) {
    ids.insert(lens.id);
  }
  for (const LensModel& lens : found_) {
    if (!ids.contains(lens.id)) {
      ids.insert(lens.id);
      known.append(lens);
    }
  }
  catalog_ = LensCatalog(known);
}

bool LensLookup::chooseLocalMatch(const QString& code) {
  // Only the form's lines are tried, not the found ones, and the first match wins.
  for (const LensModel& lens : lenses_) {
    if (!code.isEmpty() && matchesExactly(lens, code)) {
      selectProgrammatically(lens);
      return true;
    }
  }
  return false;
}

void LensLookup::selectProgrammatically(const LensModel& lens) {
  if (reports_.onScanMatched) {
    reports_.onScanMatched();
  }
  // A search still waiting for the typed code must not run once the lens is chosen.
  settledLookup_.cancel();
  choice_.choose(lens, reports_);
  // The new text contains blanks and so never equals a scanned code, which makes a scan still
  // under way unwanted.
  setField(LensTexts::barcodeChoice(lens));
  emit changed();
}

// `code` has to come trimmed, as only the lens's side is trimmed here. A blank barcode matches
// nothing, not even an empty code.
bool LensLookup::matchesExactly(const LensModel& lens, const QString& code) {
  const QString barcode = lens.barcode.trimmed();
  return !barcode.isEmpty() && barcode == code;
}

QCoro::Task<QList<LensModel>> LensLookup::queryLenses(ApiService& api, QString text) {
  return askLines(api, text,
                  {{QStringLiteral("page"), QStringLiteral("1")},
                   {QStringLiteral("limit"), QString::number(kPageSize)},
                   // Sent empty, not left out: no brand or type filter.
                   {QStringLiteral("brand"), QStringLiteral("")},
                   {QStringLiteral("type"), QStringLiteral("")},
                   {QStringLiteral("sortBy"), QStringLiteral("created_at")},
                   {QStringLiteral("sortDir"), QStringLiteral("DESC")}});
}

QCoro::Task<QList<LensModel>> LensLookup::listLines(ApiService& api, QString text, LensPowers powers) {
  QList<std::pair<QString, QString>> query{{QStringLiteral("page"), QStringLiteral("1")},
                                           {QStringLiteral("limit"), QString::number(kListed)}};
  if (powers.sph) {
    query.append({QStringLiteral("sph"), powerText(*powers.sph)});
  }
  if (powers.cyl) {
    query.append({QStringLiteral("cyl"), powerText(*powers.cyl)});
  }
  return askLines(api, std::move(text), std::move(query));
}

QCoro::Task<QList<LensModel>> LensLookup::askLines(ApiService& api, QString text,
                                                   QList<std::pair<QString, QString>> query) {
  QList<LensModel> lenses;
  const QString shop = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (shop.isEmpty()) {
    co_return lenses;
  }
  const QString path = InventoryQuery::path(QStringLiteral("/api/inventory/lens"), text, query);
  QCoro::Task<ApiResult> asking = api.get(path);
  const ApiResult result = co_await asking;
  if (!result.ok() || result.value().status != 200) {
    co_return lenses;
  }
  const nlohmann::ordered_json& rows = json_values::member(result.value().body, "data");
  if (!rows.is_array()) {
    co_return lenses;
  }
  for (const nlohmann::ordered_json& row : rows) {
    const nlohmann::ordered_json& id = json_values::member(row, "id");
    if (!row.is_object() || !(id.is_null() || id.is_string())) {
      // One unreadable row empties the whole answer, so the list never shows a part of it; a null
      // id is accepted.
      co_return QList<LensModel>();
    }
    const RecordRead<LensModel> lens = LensModel::fromJson(row, json_values::optionalText(id));
    if (!lens.ok()) {
      co_return QList<LensModel>();
    }
    lenses.append(lens.value());
  }
  co_return lenses;
}
