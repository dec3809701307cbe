/*
 * Builds one eye's titled card and joins its SelectorField to a LensLookup. Edits, Enter, clearing
 * and picks go to the lookup, which answers with a new field text or a changed list. Each change
 * refills listed_ and resets the field's model, which reads its rows straight from listed_. The
 * same member turns a picked row number back into a lens.
 */
#include "screens/customers/order/selectors/lens_selector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/order/selectors/picker_list_model.h"
#include "screens/customers/order/selectors/selector_field.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "widgets/app_input.h"

LensSelector::LensSelector(ApiService& api, LensLookup::Inputs inputs, PickerReports<LensModel> reports,
                           const QString& titleKey, QWidget* parent)
    : QFrame(parent),
      lookup_(new LensLookup(api, std::move(inputs), std::move(reports), this)),
      field_(new SelectorField(
          AppInput::deco(l10n::text("search_lens_custom"), ui::Icon::Search,
                         {.hint = QStringLiteral("Search by Name, SPH, CYL or enter custom...")}),
          {QStringLiteral("Clear Lens Selection"), QStringLiteral("No matched lens. Press enter to accept custom entry.")})) {
  setProperty("kind", QStringLiteral("lensSelector"));
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  // The colour is chosen from the key, not from the translated title, so it holds in every
  // language: a key containing "right" gives accent, any other gives warning.
  header->addWidget(new IconLabel(ui::Icon::Eye, "medium",
                                  titleKey.contains(QLatin1String("right")) ? "accent" : "warning"));
  auto* title = new ElidedLabel(Localizer::instance().text(titleKey));
  title->setProperty("role", QStringLiteral("subheading"));
  header->addWidget(title, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 12);
  layout->setSpacing(8);
  layout->addLayout(header);
  layout->addWidget(field_);
  field_->setText(lookup_->fieldText());

  connect(field_, &SelectorField::edited, lookup_, &LensLookup::edit);
  connect(field_, &SelectorField::entered, lookup_, &LensLookup::enter);
  connect(field_, &SelectorField::cleared, lookup_, &LensLookup::clear);
  // The row is checked against the current listed_ before use; its signed number is tested for
  // negative first, because the cast would turn -1 into a huge index.
  connect(field_, &SelectorField::picked, this, [this](int row) {
    if (row >= 0 && static_cast<std::size_t>(row) < listed_.size()) {
      lookup_->pick(listed_.at(static_cast<std::size_t>(row)).entry->lens);
    }
  });
  connect(lookup_, &LensLookup::fieldTextSet, field_, &SelectorField::setText);
  connect(lookup_, &LensLookup::changed, this, &LensSelector::showList);
  showList();
}

void LensSelector::showList() {
  listed_ = lookup_->listed();
  // The function reads the member itself, not a copy, so refilling listed_ and this reset belong
  // together: in between, the model would pair its old count with the new rows.
  field_->rows()->setRows(static_cast<int>(listed_.size()),
                          [this](int row) { return PickerRow::lens(listed_.at(static_cast<std::size_t>(row))); });
  field_->showList(lookup_->isSearching(), lookup_->showsClear());
}
