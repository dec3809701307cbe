#include "screens/customers/order/lookups/lens_lookup.h"

#include <QTimer>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/order/lookups/barcode_candidates.h"
#include "screens/customers/order/lookups/inventory_query.h"
#include "screens/customers/order/lookups/lens_texts.h"
#include "services/http/api_service.h"

namespace {

bool sameChoice(const std::optional<LensModel>& a, const std::optional<LensModel>& b) {
  return a.has_value() == b.has_value() && (!a || (a->id == b->id && a->barcode == b->barcode));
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
  refillField(inputs.customText);
}

void LensLookup::setInputs(const Inputs& inputs) {
  const bool choiceChanged =
      !sameChoice(inputs.selectedLens, choice_.selected()) || inputs.isCustomLens != choice_.custom();
  const bool powersChanged = inputs.targetSph != targetSph_ || inputs.targetCyl != targetCyl_;
  const bool linesChanged = !inputs.lenses.isSharedWith(lenses_);
  if (linesChanged) {
    lenses_ = inputs.lenses;
    catalog_ = LensCatalog(inputs.lenses);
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
      QTimer::singleShot(0, this, [self] {
        if (self && self->reports_.onSelected) {
          self->reports_.onSelected(std::nullopt);
        }
      });
    }
    setField(QString());
  }
  refillField(inputs.customText);
  emit changed();
}

void LensLookup::refillField(const QString& customText) {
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
  fieldText_ = text;
  choice_.typed(text, reports_);
  emit changed();
  if (!chooseLocalMatch(text.trimmed())) {
    settledLookup_.edit(text);
  }
}

void LensLookup::enter() {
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
  if (code.isEmpty() || chooseLocalMatch(code) || code.size() < kShortestPrefixBarcode) {
    co_return;
  }
  searching_ = true;
  emit changed();
  CandidateSearch<LensModel> search{
      .query = [&api = api_](QString q) { return queryLenses(api, std::move(q)); },
      .matchesExactly = &LensLookup::matchesExactly,
      .barcode = [](const LensModel& lens) { return lens.barcode; },
      .key = [](const LensModel& lens) { return lens.id + QLatin1Char('|') + lens.barcode; },
      .stillWanted = [self, code] { return self && self->fieldText_.trimmed() == code; },
  };
  QCoro::Task<std::optional<QList<LensModel>>> looking = barcodeCandidates(std::move(search), code);
  const std::optional<QList<LensModel>> candidates = co_await looking;
  if (!self) {
    co_return;
  }
  searching_ = false;
  if (candidates && candidates->size() == 1 && matchesExactly(candidates->first(), code)) {
    selectProgrammatically(candidates->first());
    co_return;
  }
  if (candidates && !candidates->isEmpty()) {
    candidates_ = LensCatalog(*candidates);
  }
  emit changed();
}

bool LensLookup::chooseLocalMatch(const QString& code) {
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
  settledLookup_.cancel();
  choice_.choose(lens, reports_);
  setField(LensTexts::barcodeChoice(lens));
  emit changed();
}

bool LensLookup::matchesExactly(const LensModel& lens, const QString& code) {
  const QString barcode = lens.barcode.trimmed();
  return !barcode.isEmpty() && barcode == code;
}

QCoro::Task<QList<LensModel>> LensLookup::queryLenses(ApiService& api, QString text) {
  QList<LensModel> lenses;
  const QString shop = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (shop.isEmpty()) {
    co_return lenses;
  }
  const QString path = InventoryQuery::path(
      QStringLiteral("/api/inventory/lens"), text,
      {{QStringLiteral("page"), QStringLiteral("1")},
       {QStringLiteral("limit"), QString::number(kPageSize)},
       // Sent empty, not left out: no brand or type filter.
       {QStringLiteral("brand"), QStringLiteral("")},
       {QStringLiteral("type"), QStringLiteral("")},
       {QStringLiteral("sortBy"), QStringLiteral("created_at")},
       {QStringLiteral("sortDir"), QStringLiteral("DESC")}});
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
