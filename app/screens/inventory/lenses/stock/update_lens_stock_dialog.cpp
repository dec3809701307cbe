#include "screens/inventory/lenses/stock/update_lens_stock_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "widgets/dialog_answer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_input.h"

namespace {

using Mode = StockChange::Mode;
using Tone = LensStockChange::Tone;

QLabel* label(const QString& text, const char* role, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  shown->setProperty("role", QString::fromLatin1(role));
  shown->setWordWrap(true);
  return shown;
}

void setTone(QLabel* label, Tone tone) {
  static const char* const names[] = {"faint", "danger", "warning", "success"};
  label->setProperty("tone", QString::fromLatin1(names[int(tone)]));
  label->style()->unpolish(label);
  label->style()->polish(label);
}

}  // namespace

QCoro::Task<std::optional<StockUpdateResult>> UpdateLensStockDialog::ask(QWidget* parent, LensModel lens) {
  const QPointer<UpdateLensStockDialog> asking = new UpdateLensStockDialog(parent, lens);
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

UpdateLensStockDialog::UpdateLensStockDialog(QWidget* parent, const LensModel& lens)
    : QObject(parent), lens_(lens), change_(lens.quantity) {
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { dialog_->reject(); });
  // The confirm button takes the mode's label, icon and colour: it is made anew with it.
  auto* confirm = new QWidget;
  confirmRow_ = new QHBoxLayout(confirm);
  confirmRow_->setContentsMargins(0, 0, 0, 0);
  dialog_ = new AppDialog({.title = l10n::text("update_stock_title"),
                           .subtitle = LensStockChange::subtitle(lens),
                           .icon = ui::Icon::Cube,
                           .color = ui::colors::success,
                           .child = body(),
                           .actions = {cancel, confirm},
                           .maxWidth = 480,
                           .onClose = [this] { dialog_->reject(); }},
                          parent);
  dialog_->setObjectName(QStringLiteral("updateLensStockDialog"));
  refresh();
  quantity_->setFocus();
}

QWidget* UpdateLensStockDialog::body() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(new StockBanner(l10n::text("stock_tip_banner"), ui::Icon::InfoCircle, ui::colors::accent));
  modeRow_ = new QHBoxLayout;
  modeRow_->setSpacing(10);
  layout->addLayout(modeRow_);
  quantity_ = new QLineEdit(QStringLiteral("1"), content);
  quantity_->setObjectName(QStringLiteral("lensStockQuantity"));
  quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
  connect(quantity_, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(quantity_, &QLineEdit::returnPressed, this, [this] { _submit(); });
  layout->addWidget(new DecoratedField(
      quantity_, AppInput::deco(l10n::text("quantity_label"), ui::Icon::Cube,
                                {.helper = l10n::text("current_stock_label", {QString::number(lens_.quantity)}),
                                 .hint = l10n::text("enter_quantity_hint")})));
  auto* preview = new QHBoxLayout;
  QLabel* current = nullptr;
  preview->addWidget(_qtyBlock(l10n::text("lns_ui_current_qty"), current, Qt::AlignLeading), 1);
  current->setText(StockUi::qty(double(lens_.quantity)));
  setTone(current, LensStockChange::toneOf(lens_.quantity));
  // From the current quantity to the one after, whichever way the language reads.
  arrow_ = label(content->layoutDirection() == Qt::RightToLeft ? QStringLiteral("←") : QStringLiteral("→"), "heading",
                 content);
  preview->addWidget(arrow_, 0, Qt::AlignBottom);
  preview->addWidget(_qtyBlock(l10n::text("lns_ui_after_update"), after_, Qt::AlignTrailing), 1);
  after_->setObjectName(QStringLiteral("lensStockAfter"));
  layout->addLayout(preview);
  tip_ = label(QString(), "caption", content);
  layout->addWidget(tip_);
  return content;
}

QWidget* UpdateLensStockDialog::_qtyBlock(const QString& caption, QLabel*& value, Qt::Alignment alignment) {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(label(caption, "caption", block), 0, alignment);
  value = label(QString(), "heading", block);
  column->addWidget(value, 0, alignment);
  return block;
}

void UpdateLensStockDialog::setMode(Mode mode) {
  mode_ = mode;
  refresh();
}

void UpdateLensStockDialog::refresh() {
  for (QHBoxLayout* row : {modeRow_, confirmRow_}) {
    while (QLayoutItem* item = row->takeAt(0)) {
      delete item->widget();
      delete item;
    }
  }
  const auto _modeButton = [this](Mode mode, const char* key, ui::Icon icon, QRgb color) {
    auto action = [this, mode] { setMode(mode); };
    return mode_ == mode ? AppButtons::primary(l10n::text(key), action, {.color = color, .icon = icon})
                         : AppButtons::secondary(l10n::text(key), action, {.color = ui::colors::muted, .icon = icon});
  };
  modeRow_->addWidget(_modeButton(Mode::Add, "add_option", ui::Icon::Plus, ui::colors::success), 1);
  modeRow_->addWidget(_modeButton(Mode::Remove, "remove_option", ui::Icon::Minus, ui::colors::danger), 1);

  const LensStockChange::Preview preview = change_.preview(mode_, quantity_->text());
  after_->setText(preview.afterText);
  setTone(after_, preview.tone);
  setTone(arrow_, mode_ == Mode::Add ? Tone::Green : Tone::Red);
  tip_->setText(QStringLiteral("💡 ") + l10n::text(mode_ == Mode::Add ? "adding_tip_desc" : "removing_tip_desc"));
  const bool adding = mode_ == Mode::Add;
  KitButton* confirm = AppButtons::primary(l10n::text(adding ? "add_stock_btn" : "remove_stock_btn"),
                                           [this] { _submit(); },
                                           {.color = adding ? ui::colors::success : ui::colors::danger,
                                            .icon = adding ? ui::Icon::Plus : ui::Icon::Minus});
  confirm->setObjectName(QStringLiteral("confirmLensStock"));
  confirmRow_->addWidget(confirm);
}

void UpdateLensStockDialog::_submit() {
  const StockChange::Confirmation confirmation = change_.confirm(mode_, quantity_->text());
  if (!confirmation.result) {
    const QStringList arguments{QString::number(lens_.quantity)};
    FloatingMessage::show(dialog_, Localizer::instance().text(QString::fromLatin1(confirmation.messageKey), arguments));
    return;
  }
  result_ = confirmation.result;
  dialog_->accept();
}
