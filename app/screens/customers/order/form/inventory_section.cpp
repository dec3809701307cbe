/*
 * Connects the frame and lens pickers, the pair's price and the list of pairs to the form's model.
 * Pickers report into the state through callbacks, and a chosen frame or lens also has the model
 * update the total. refresh() brings the state back to the widgets: a new inputs version replaces
 * the pickers, otherwise they only get fresh inputs. showPairs() rebuilds the rows only when the
 * cart or the pair being edited has changed.
 */
#include "screens/customers/order/form/inventory_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/order_section.h"
#include "screens/customers/order/form/pair_row.h"
#include "screens/customers/order/order_form_model.h"
#include "screens/customers/order/selectors/frame_selector.h"
#include "screens/customers/order/selectors/lens_selector.h"
#include "services/feedback/feedback_helper.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

namespace {

// Pointers to members let the same lens code serve both eyes: state.*side.selected reads
// _selectedLensRight with kRight and _selectedLensLeft with kLeft.
const InventorySection::LensSide kRight{&OrderFormState::_selectedLensRight, &OrderFormState::_isCustomLensRight,
                                        &OrderFormState::_customLensRightController, EyeData::Section::RightEye};
const InventorySection::LensSide kLeft{&OrderFormState::_selectedLensLeft, &OrderFormState::_isCustomLensLeft,
                                       &OrderFormState::_customLensLeftController, EyeData::Section::LeftEye};

QLabel* heading(const QString& text) {
  auto* label = new QLabel(text);
  label->setProperty("role", QStringLiteral("formHeading"));
  return label;
}

}  // namespace

InventorySection::InventorySection(OrderFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      pickers_(new QVBoxLayout),
      price_(new DecoratedField(new QLineEdit, OrderFields::_denseDecoration(l10n::text("pair_price"), ui::Icon::Tag))),
      add_(AppButtons::primary(l10n::text("add_pair_to_bill"), [&model] { model._addGlassesToCurrentOrder(); },
                               {.icon = ui::Icon::Plus})),
      update_(AppButtons::primary(QString(), [&model] { model._addGlassesToCurrentOrder(); }, {.icon = ui::Icon::Check})),
      cancel_(AppButtons::secondary(l10n::text("cancel"), [&model] { model._cancelEditPair(); })),
      pairs_(new QWidget),
      pairsCount_(new QLabel),
      pairRows_(new QVBoxLayout),
      remarks_(OrderFields::buildTextField("special_remarks_notes", ui::Icon::FileText)) {
  QLineEdit* price = OrderFields::lineOf(price_);
  price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Only typing gets here, not a price set by refresh(). Clearing the field, or leaving just
  // spaces, resets the edited flag, so an empty price does not count as the user's own.
  connect(price, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.state()._pairPriceController = text;
    model_.state()._pairPriceEdited = !text.trimmed().isEmpty();
  });
  connect(OrderFields::lineOf(remarks_), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.state()._remarksController = text; });

  auto* pairsLayout = new QVBoxLayout(pairs_);
  pairsLayout->setContentsMargins(0, 0, 0, 0);
  auto* pairsHeader = new QHBoxLayout;
  pairsHeader->addWidget(heading(l10n::text("pairs_in_order")), 1);
  pairsCount_->setProperty("tone", QStringLiteral("muted"));
  pairsHeader->addWidget(pairsCount_);
  pairsLayout->addLayout(pairsHeader);
  pairRows_->setSpacing(8);
  pairsLayout->addLayout(pairRows_);

  auto* section = new OrderSection("inventory_mapping", ui::Icon::Archive, ui::colors::success);
  section->addRow(heading(l10n::text("frame_selection")));
  pickers_->setContentsMargins(0, 0, 0, 0);
  section->body()->addLayout(pickers_);
  // Hidden widgets take no width. While adding, the price and the add button share the row 3 to 2;
  // while editing, the price, update and cancel share it 3 to 2 to 1.
  section->addRow(OrderFields::row({price_, add_, update_, cancel_}, {3, 2, 2, 1}));
  section->addRow(pairs_);
  section->addRow(remarks_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(section);
  refresh();
}

void InventorySection::refresh() {
  const OrderFormState& state = model_.state();
  // The first refresh, from the constructor, has to build the pickers, because the other branch
  // uses their pointers and they are still null. version_ starts at -1 so that it differs from the
  // state's version then.
  if (state._pairInputsVersion != version_) {
    version_ = state._pairInputsVersion;
    buildSelectors();
  } else {
    frame_->setInputs(frameInputs());
    right_->setInputs(lensInputs(kRight));
    left_->setInputs(lensInputs(kLeft));
  }
  OrderFields::show(OrderFields::lineOf(price_), state._pairPriceController);
  OrderFields::show(OrderFields::lineOf(remarks_), state._remarksController);
  add_->setVisible(!state._editingPairIndex);
  update_->setVisible(state._editingPairIndex.has_value());
  cancel_->setVisible(state._editingPairIndex.has_value());
  if (state._editingPairIndex) {
    // The index counts from zero and the label from one, so index 0 reads as pair 1.
    update_->setText(l10n::text("update_pair_n", {QString::number(*state._editingPairIndex + 1)}));
  }
  showPairs();
}

// Passes new powers to the lens pickers alone, without going through the frame, the price or the
// pairs. The pickers must exist already.
void InventorySection::showPowers() {
  right_->setInputs(lensInputs(kRight));
  left_->setInputs(lensInputs(kLeft));
}

void InventorySection::buildSelectors() {
  // Deletion waits for the event loop, so a picker whose own report led to this rebuild can finish
  // its call. Hiding it first keeps the old pickers from showing beside the new ones.
  if (pickerHolder_ != nullptr) {
    pickerHolder_->hide();
    pickerHolder_->deleteLater();
  }
  pickerHolder_ = new QWidget;
  // The callbacks capture the model, not this section, so the model has to outlive the pickers.
  OrderFormModel& model = model_;
  PickerReports<FrameModel> frameReports{
      .onCustomChanged =
          [&model](bool custom) {
            model.state()._isCustomFrame = custom;
            // Turning custom entry on drops the stock frame chosen before, so the state does not
            // hold both. Turning it off clears nothing here.
            if (custom) {
              model.state()._selectedFrame.reset();
            }
          },
      .onSelected =
          [&model](const std::optional<FrameModel>& frame) {
            if (frame) {
              model.state().knowFrame(*frame);
            }
            // Stored before the total is updated, so the model works with the new choice. An empty
            // optional clears the selection and updates the total as well.
            model.state()._selectedFrame = frame;
            model._updateTotalFromInventory();
          },
      .onCustomText = [&model](const QString& text) { model.state()._customFrameController = text; },
      .onScanMatched = scanSignal(),
  };
  frame_ = new FrameSelector(model_.api(), frameInputs(), std::move(frameReports));
  right_ = new LensSelector(model_.api(), lensInputs(kRight), lensReports(kRight), QStringLiteral("right_eye_lens"));
  left_ = new LensSelector(model_.api(), lensInputs(kLeft), lensReports(kLeft), QStringLiteral("left_eye_lens"));
  auto* layout = new QVBoxLayout(pickerHolder_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(frame_);
  layout->addWidget(OrderFields::row({right_, left_}));
  pickers_->addWidget(pickerHolder_);
}

FrameLookup::Inputs InventorySection::frameInputs() const {
  const OrderFormState& state = model_.state();
  return {state._inventoryFrames, state._isCustomFrame, state._selectedFrame, state._customFrameController};
}

std::function<void()> InventorySection::scanSignal() const {
  // The audio value is captured when the callback is made, so the beep does not go back to the
  // section.
  return [audio = model_.audio()] { FeedbackHelper::success(audio); };
}

// Builds one eye's inputs from its lens fields in the state and its Sph and Cyl texts from the eye
// data. Both are read at the time of the call, so a changed power reaches a picker only through
// another setInputs.
LensLookup::Inputs InventorySection::lensInputs(const LensSide& side) const {
  const OrderFormState& state = model_.state();
  return {state._inventoryLenses,
          state.*side.custom,
          state.*side.selected,
          state.*side.text,
          model_.eyes().text(side.eye, EyeData::Field::Sph),
          model_.eyes().text(side.eye, EyeData::Field::Cyl)};
}

// The lens counterpart of the frame reports. side is captured by value, so each callback keeps its
// own eye's member pointers after this call returns.
PickerReports<LensModel> InventorySection::lensReports(const LensSide& side) {
  OrderFormModel& model = model_;
  return {
      .onCustomChanged =
          [&model, side](bool custom) {
            model.state().*side.custom = custom;
            if (custom) {
              (model.state().*side.selected).reset();
            }
          },
      .onSelected =
          [&model, side](const std::optional<LensModel>& lens) {
            if (lens) {
              model.state().knowLens(*lens);
            }
            model.state().*side.selected = lens;
            model._updateTotalFromInventory();
          },
      .onCustomText = [&model, side](const QString& text) { model.state().*side.text = text; },
      .onScanMatched = scanSignal(),
  };
}

void InventorySection::showPairs() {
  const OrderFormState& state = model_.state();
  pairs_->setVisible(!state._cartItems.isEmpty());
  // The edited index is compared too, because starting or cancelling an edit changes how a row is
  // drawn while the cart stays the same.
  if (state._cartItems == shownPairs_ && state._editingPairIndex == shownEditing_) {
    return;
  }
  shownPairs_ = state._cartItems;
  shownEditing_ = state._editingPairIndex;
  pairsCount_->setText(l10n::text("added_pairs_count", {QString::number(state._cartItems.size())}));
  while (QLayoutItem* item = pairRows_->takeAt(0)) {
    // A row's own edit or remove button may have caused this rebuild, so the row is deleted later,
    // not during its click. The layout item has no such tie and goes at once.
    item->widget()->deleteLater();
    delete item;
  }
  for (int index = 0; index < state._cartItems.size(); ++index) {
    OrderFormModel& model = model_;
    // Each row keeps the index it was built with. Removing pair 0 of three shifts the others, and
    // the rebuild that follows a changed cart gives them their new indexes. With no pair being
    // edited, the comparison is false for every row.
    pairRows_->addWidget(new PairRow(index, state._cartItems.at(index), state._editingPairIndex == index,
                                     [&model, index] { model._editPair(index); },
                                     [&model, index] { model._removeGlassesFromOrder(index); }));
  }
}
