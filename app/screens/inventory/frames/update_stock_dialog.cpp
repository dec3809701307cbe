#include "screens/inventory/frames/update_stock_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>


#include "l10n/localizer.h"
#include "widgets/dialog_answer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_input.h"

namespace {

using Mode = StockChange::Mode;

QLabel* label(const QString& text, const char* role, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  shown->setProperty("role", QString::fromLatin1(role));
  shown->setWordWrap(true);
  return shown;
}

// Colours a figure by one of the style's tones.
void setTone(QLabel* label, const char* tone) {
  label->setProperty("tone", QString::fromLatin1(tone));
  label->style()->unpolish(label);
  label->style()->polish(label);
}

}  // namespace

QCoro::Task<std::optional<StockUpdateResult>> UpdateStockDialog::ask(QWidget* parent, FrameModel frame) {
  const QPointer<UpdateStockDialog> asking = new UpdateStockDialog(parent, frame);
  QDialog* dialog = asking->dialog();
  dialog->open();
  QCoro::Task<int> answering = DialogAnswer::of(dialog);
  co_await std::move(answering);
  // The page behind may have closed meanwhile, taking the dialog with it.
  if (!asking) {
    co_return std::nullopt;
  }
  const std::optional<StockUpdateResult> result = asking->result();
  asking->deleteLater();
  co_return result;
}

UpdateStockDialog::UpdateStockDialog(QWidget* parent, const FrameModel& frame)
    : QObject(parent), frame_(frame), change_(frame.stock_quantity, frame.min_stock_level) {
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { dialog_->reject(); });
  // The confirm button takes the mode's label, icon and colour: it is made anew with it.
  auto* confirm = new QWidget;
  confirmRow_ = new QHBoxLayout(confirm);
  confirmRow_->setContentsMargins(0, 0, 0, 0);
  dialog_ = new AppDialog({.title = l10n::text("update_stock_title"),
                           .subtitle = frame.brand + QLatin1Char(' ') + frame.model_number,
                           .icon = ui::Icon::Cube,
                           .color = ui::colors::success,
                           .child = body(),
                           .actions = {cancel, confirm},
                           .maxWidth = 480,
                           .onClose = [this] { dialog_->reject(); }},
                          parent);
  dialog_->setObjectName(QStringLiteral("updateStockDialog"));
  refresh();
  quantity_->setFocus();
}

QWidget* UpdateStockDialog::body() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(new StockBanner(l10n::text("stock_tip_banner"), ui::Icon::InfoCircle, ui::colors::accent));
  modeRow_ = new QHBoxLayout;
  modeRow_->setSpacing(10);
  layout->addLayout(modeRow_);
  quantity_ = new QLineEdit(QStringLiteral("1"), content);
  quantity_->setObjectName(QStringLiteral("stockQuantity"));
  quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
  connect(quantity_, &QLineEdit::textChanged, this, [this] { refresh(); });
  layout->addWidget(new DecoratedField(
      quantity_,
      AppInput::deco(l10n::text("quantity_label"), ui::Icon::Cube,
                     {.helper = l10n::text("current_stock_label", {QString::number(frame_.stock_quantity)}),
                      .hint = l10n::text("enter_quantity_hint")})));
  layout->addWidget(previewRow());
  tip_ = label(QString(), "caption", content);
  layout->addWidget(tip_);
  return content;
}

QWidget* UpdateStockDialog::previewRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto box = [row](const QString& caption, QLabel*& value) {
    auto* frame = new QWidget(row);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(label(caption, "caption", frame), 0, Qt::AlignHCenter);
    value = label(QString(), "heading", frame);
    value->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    return frame;
  };
  QLabel* current = nullptr;
  layout->addWidget(box(l10n::text("frm_ui_current"), current), 1);
  current->setText(StockUi::qty(double(frame_.stock_quantity)));
  setTone(current, "accent");
  auto* middle = new QVBoxLayout;
  changeText_ = label(QString(), "subheading", row);
  changeText_->setObjectName(QStringLiteral("stockChangePill"));
  changeText_->setAlignment(Qt::AlignCenter);
  middle->addWidget(changeText_);
  middle->addWidget(label(QStringLiteral("↓"), "caption", row), 0, Qt::AlignHCenter);
  layout->addLayout(middle);
  layout->addWidget(box(l10n::text("frm_ui_after_update"), after_), 1);
  after_->setObjectName(QStringLiteral("stockAfter"));
  return row;
}

void UpdateStockDialog::setMode(Mode mode) {
  mode_ = mode;
  refresh();
}

void UpdateStockDialog::refresh() {
  for (QHBoxLayout* row : {modeRow_, confirmRow_}) {
    while (QLayoutItem* item = row->takeAt(0)) {
      delete item->widget();
      delete item;
    }
  }
  const auto modeButton = [this](Mode mode, const char* key, ui::Icon icon, QRgb color) {
    auto action = [this, mode] { setMode(mode); };
    return mode_ == mode ? AppButtons::primary(l10n::text(key), action, {.color = color, .icon = icon})
                         : AppButtons::secondary(l10n::text(key), action, {.color = color, .icon = icon});
  };
  modeRow_->addWidget(modeButton(Mode::Add, "add_option", ui::Icon::Plus, ui::colors::success), 1);
  modeRow_->addWidget(modeButton(Mode::Remove, "remove_option", ui::Icon::Minus, ui::colors::danger), 1);

  const StockChange::Preview preview = change_.preview(mode_, quantity_->text());
  const QRgb modeColor = mode_ == Mode::Add ? ui::colors::success : ui::colors::danger;
  changeText_->setText(preview.changeText);
  setTone(changeText_, mode_ == Mode::Add ? "success" : "danger");
  after_->setText(preview.afterText);
  const char* afterTone = "faint";
  switch (preview.look) {
    case StockChange::AfterLook::Invalid:
      break;
    case StockChange::AfterLook::Negative:
      afterTone = "danger";
      break;
    case StockChange::AfterLook::Low:
      afterTone = "warning";
      break;
    case StockChange::AfterLook::Fine:
      afterTone = "success";
      break;
  }
  setTone(after_, afterTone);
  tip_->setText(QStringLiteral("💡 ") + l10n::text(mode_ == Mode::Add ? "adding_tip_desc" : "removing_tip_desc"));
  confirm_ = AppButtons::primary(l10n::text(mode_ == Mode::Add ? "add_stock_btn" : "remove_stock_btn"),
                                 [this] { _confirm(); },
                                 {.color = modeColor, .icon = mode_ == Mode::Add ? ui::Icon::Plus : ui::Icon::Minus});
  confirm_->setObjectName(QStringLiteral("confirmStock"));
  confirmRow_->addWidget(confirm_);
}

void UpdateStockDialog::_confirm() {
  const StockChange::Confirmation confirmation = change_.confirm(mode_, quantity_->text());
  if (!confirmation.result) {
    const QStringList arguments{QString::number(frame_.stock_quantity)};
    FloatingMessage::show(dialog_, Localizer::instance().text(QString::fromLatin1(confirmation.messageKey), arguments));
    return;
  }
  result_ = confirmation.result;
  dialog_->accept();
}
