/*
 * Runs the dialog that adds to or removes from an item's stock. The constructor builds the body
 * and the frame, then refresh() makes the parts that depend on the mode. Typing updates only the
 * preview, while switching mode runs refresh() again. Confirming checks the text against the stock
 * rules, stores the signed change and accepts the dialog. The waiting coroutine then reads that
 * change and disposes of the object.
 */
#include "screens/inventory/stock_change/stock_change_dialog.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_change/stock_change_preview.h"
#include "screens/inventory/stock_change/stock_figure.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_input.h"
#include "widgets/dialog_answer.h"

namespace {

using Mode = StockChange::Mode;

}  // namespace

// Cancelling needs no branch of its own: change_ is filled only by a successful confirm(), so a
// rejected dialog answers nothing.
QCoro::Task<std::optional<qint64>> StockChangeDialog::run(StockChangeDialog* asking) {
  const QPointer<StockChangeDialog> guard = asking;
  QDialog* dialog = asking->dialog();
  dialog->open();
  QCoro::Task<int> answering = DialogAnswer::of(dialog);
  co_await std::move(answering);
  // The page behind may have closed meanwhile, taking the dialog with it.
  if (!guard) {
    co_return std::nullopt;
  }
  // Copied before deleteLater, so the answer does not depend on how long the dialog object lives.
  const std::optional<qint64> change = guard->change();
  guard->deleteLater();
  co_return change;
}

// rules_ is built from setup_, not from the moved-from parameter, which relies on setup_ being
// declared before it in the class.
StockChangeDialog::StockChangeDialog(QWidget* parent, StockChangeSetup setup, StockChangePreview* preview)
    : QObject(parent), setup_(std::move(setup)), rules_(setup_.current, 0), preview_(preview) {
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { dialog_->reject(); });
  // The confirm button takes the mode's label, icon and colour: it is made anew with it.
  auto* confirm = new QWidget;
  confirmRow_ = new QHBoxLayout(confirm);
  confirmRow_->setContentsMargins(0, 0, 0, 0);
  // body() runs while these arguments are put together, so dialog_ is not yet set inside it, but
  // modeRow_, quantity_ and tip_ exist afterwards.
  dialog_ = new AppDialog({.title = l10n::text("update_stock_title"),
                           .subtitle = setup_.subtitle,
                           .icon = ui::Icon::Cube,
                           .color = ui::colors::success,
                           .child = body(preview),
                           .actions = {cancel, confirm},
                           .maxWidth = setup_.maxWidth,
                           .onClose = [this] { dialog_->reject(); }},
                          parent);
  dialog_->setObjectName(setup_.dialogName);
  // Has to follow both body() and the dialog's creation: it fills the two button rows, reads the
  // quantity field and gives dialog_ its confirm button.
  refresh();
  quantity_->setFocus();
  // The 1 it starts with goes as the first digit is typed.
  quantity_->selectAll();
}

QWidget* StockChangeDialog::body(StockChangePreview* preview) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(new StockBanner(l10n::text("stock_tip_banner"), ui::Icon::InfoCircle, ui::colors::accent));
  modeRow_ = new QHBoxLayout;
  modeRow_->setSpacing(10);
  layout->addLayout(modeRow_);
  // The starting text is set before textChanged is connected, so it triggers no preview; the
  // constructor's refresh() shows the first one.
  quantity_ = new QLineEdit(QStringLiteral("1"), content);
  quantity_->setObjectName(setup_.quantityName);
  // Only a hint to on-screen keyboards. Other text can still be typed or pasted, so the preview
  // and confirm() must cope with it.
  quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
  // Typing changes only the preview: the buttons stay, so Enter finds the confirm button
  // however fast the keys come (a scanner's Enter right after its digits).
  connect(quantity_, &QLineEdit::textChanged, this, [this](const QString& text) { preview_->preview(mode_, text); });
  const QString current = l10n::leftToRight(QString::number(setup_.current));
  layout->addWidget(new DecoratedField(
      quantity_, AppInput::deco(l10n::text("quantity_label"), ui::Icon::Cube,
                                {.helper = l10n::text("current_stock_label", {current}),
                                 .hint = l10n::text("enter_quantity_hint")})));
  layout->addWidget(preview);
  tip_ = StockFigure::text(QString(), "caption", content);
  layout->addWidget(tip_);
  return content;
}

void StockChangeDialog::setMode(Mode mode) {
  mode_ = mode;
  refresh();
}

// Remakes the mode and confirm buttons and brings the preview and tip into line with mode_. The
// quantity field is left alone, so an amount already typed survives a switch between adding and
// removing.
void StockChangeDialog::refresh() {
  for (QHBoxLayout* row : {modeRow_, confirmRow_}) {
    while (QLayoutItem* item = row->takeAt(0)) {
      delete item->widget();
      delete item;
    }
  }
  const auto modeButton = [this](Mode mode, const char* key, ui::Icon icon, QRgb color) {
    auto action = [this, mode] { setMode(mode); };
    // The grey applies only to the mode not chosen; the chosen one keeps its own colour whatever
    // the setup says.
    const QRgb idle = setup_.greyIdleMode ? ui::colors::muted : color;
    KitButton* button = mode_ == mode ? AppButtons::primary(l10n::text(key), action, {.color = color, .icon = icon})
                                      : AppButtons::secondary(l10n::text(key), action, {.color = idle, .icon = icon});
    button->setObjectName(QString::fromLatin1(key));
    return button;
  };
  modeRow_->addWidget(modeButton(Mode::Add, "add_option", ui::Icon::Plus, ui::colors::success), 1);
  modeRow_->addWidget(modeButton(Mode::Remove, "remove_option", ui::Icon::Minus, ui::colors::danger), 1);

  // A switch of mode leaves the text as it is and so sends no textChanged; without this call the
  // preview would still show the old direction.
  preview_->preview(mode_, quantity_->text());
  const bool adding = mode_ == Mode::Add;
  tip_->setText(QStringLiteral("💡 ") + l10n::text(adding ? "adding_tip_desc" : "removing_tip_desc"));
  confirm_ = AppButtons::primary(l10n::text(adding ? "add_stock_btn" : "remove_stock_btn"), [this] { confirm(); },
                                 {.color = adding ? ui::colors::success : ui::colors::danger,
                                  .icon = adding ? ui::Icon::Plus : ui::Icon::Minus});
  confirm_->setObjectName(setup_.confirmName);
  confirmRow_->addWidget(confirm_);
  // Made anew with the mode: Enter presses the one shown.
  dialog_->setConfirmButton(confirm_);
}

// Reads the text and mode afresh rather than relying on the preview. When the rules give no
// result, the message they name is shown with the current stock as its argument, change_ stays as
// it was and the dialog remains open for another try.
void StockChangeDialog::confirm() {
  const StockChange::Confirmation confirmation = rules_.confirm(mode_, quantity_->text());
  if (!confirmation.result) {
    const QStringList arguments{l10n::leftToRight(QString::number(setup_.current))};
    FloatingMessage::show(dialog_, Localizer::instance().text(QString::fromLatin1(confirmation.messageKey), arguments));
    return;
  }
  // Stored before accept(), since accepting ends the wait in run(), which then reads it. Removing
  // 3 stores -3.
  change_ = confirmation.result->delta;
  dialog_->accept();
}
