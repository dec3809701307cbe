/*
 * Joins a SelectorField to a FrameLookup. What the user does in the field goes to the lookup, and
 * the lookup's new text and list come back to be shown. The field reports a choice as a row number
 * only, so the frames last shown are kept here to turn that number back into a frame.
 */
#include "screens/customers/order/selectors/frame_selector.h"

#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/order/selectors/picker_list_model.h"
#include "screens/customers/order/selectors/selector_field.h"
#include "widgets/app_input.h"

FrameSelector::FrameSelector(ApiService& api, FrameLookup::Inputs inputs, PickerReports<FrameModel> reports,
                             QWidget* parent)
    : QWidget(parent),
      lookup_(new FrameLookup(api, std::move(inputs), std::move(reports), this)),
      field_(new SelectorField(AppInput::deco(l10n::text("search_scan_frame"), ui::Icon::Search),
                               {QStringLiteral("Clear Frame Selection"),
                                QStringLiteral("No frames found. Press enter to accept custom entry.")})) {
  setProperty("kind", QStringLiteral("frameSelector"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  // The lookup was built before the connections below, so its starting text is copied by hand, as
  // showList() does for the list at the end.
  field_->setText(lookup_->fieldText());

  connect(field_, &SelectorField::edited, lookup_, &FrameLookup::edit);
  connect(field_, &SelectorField::entered, lookup_, &FrameLookup::enter);
  connect(field_, &SelectorField::cleared, lookup_, &FrameLookup::clear);
  connect(field_, &SelectorField::picked, this, [this](int row) {
    if (row >= 0 && row < listed_.size()) {
      lookup_->pick(listed_.at(row));
    }
  });
  connect(lookup_, &FrameLookup::fieldTextSet, field_, &SelectorField::setText);
  connect(lookup_, &FrameLookup::changed, this, &FrameSelector::showList);
  showList();
}

void FrameSelector::showList() {
  listed_ = lookup_->listed();
  // The function carries its own QList, which shares its data until changed, so the model's count
  // and frames stay matched even when listed_ is replaced.
  field_->rows()->setRows(static_cast<int>(listed_.size()),
                          [frames = listed_](int row) { return PickerRow::frame(frames.at(row)); });
  field_->showList(lookup_->isLoading(), lookup_->showsClear());
}
