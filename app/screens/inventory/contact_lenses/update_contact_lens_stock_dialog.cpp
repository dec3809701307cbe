#include "screens/inventory/contact_lenses/update_contact_lens_stock_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "widgets/dialog_answer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_input.h"

namespace {

using Mode = ContactLensStockChange::Mode;

QLabel* label(const QString& text, const char* role, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  shown->setProperty("role", QString::fromLatin1(role));
  shown->setWordWrap(true);
  return shown;
}

void setTone(QLabel* label, const char* tone) {
  label->setProperty("tone", QString::fromLatin1(tone));
  label->style()->unpolish(label);
  label->style()->polish(label);
}

}  // namespace

QCoro::Task<std::optional<ContactLensStockUpdateResult>> UpdateContactLensStockDialog::ask(QWidget* parent,
                                                                                           ContactLensItemCL item) {
  const QPointer<UpdateContactLensStockDialog> asking = new UpdateContactLensStockDialog(parent, item);
  QDialog* dialog = asking->dialog();
  dialog->open();
  QCoro::Task<int> answering = DialogAnswer::of(dialog);
  co_await std::move(answering);
  // The page behind may have closed meanwhile, taking the dialog with it.
  if (!asking) {
    co_return std::nullopt;
  }
  const std::optional<ContactLensStockUpdateResult> result = asking->result();
  asking->deleteLater();
  co_return result;
}

UpdateContactLensStockDialog::UpdateContactLensStockDialog(QWidget* parent, const ContactLensItemCL& item)
    : QObject(parent), item_(item), change_(item.quantity) {
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { dialog_->reject(); });
  // The confirm button takes the mode's label, icon and colour: it is made anew with it.
  auto* confirm = new QWidget;
  confirmRow_ = new QHBoxLayout(confirm);
  confirmRow_->setContentsMargins(0, 0, 0, 0);
  const QString type = item.lensType.value_or(QString()).isEmpty() ? QStringLiteral("Lens") : *item.lensType;
  dialog_ = new AppDialog({.title = l10n::text("update_stock_title"),
                           .subtitle = item.brand + QStringLiteral(" • ") + type,
                           .icon = ui::Icon::Cube,
                           .color = ui::colors::success,
                           .child = body(),
                           .actions = {cancel, confirm},
                           .maxWidth = 480,
                           .onClose = [this] { dialog_->reject(); }},
                          parent);
  dialog_->setObjectName(QStringLiteral("updateContactLensStockDialog"));
  refresh();
  amount_->setFocus();
}

QWidget* UpdateContactLensStockDialog::body() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(new StockBanner(l10n::text("stock_tip_banner"), ui::Icon::InfoCircle, ui::colors::accent));
  modeRow_ = new QHBoxLayout;
  modeRow_->setSpacing(10);
  layout->addLayout(modeRow_);
  amount_ = new QLineEdit(QStringLiteral("1"), content);
  amount_->setObjectName(QStringLiteral("stockAmount"));
  amount_->setInputMethodHints(Qt::ImhDigitsOnly);
  connect(amount_, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(amount_, &QLineEdit::returnPressed, this, [this] { _submit(); });
  layout->addWidget(new DecoratedField(
      amount_, AppInput::deco(l10n::text("quantity_label"), ui::Icon::Cube,
                              {.helper = l10n::text("current_stock_label", {l10n::leftToRight(QString::number(item_.quantity))}),
                               .hint = l10n::text("enter_quantity_hint")})));
  layout->addWidget(previewRow());
  tip_ = label(QString(), "caption", content);
  layout->addWidget(tip_);
  return content;
}

QWidget* UpdateContactLensStockDialog::previewRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto box = [row](const char* caption, const char* role) {
    auto* frame = new QWidget(row);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(label(Localizer::instance().text(QString::fromLatin1(caption)), "caption", frame), 0,
                      Qt::AlignHCenter);
    QLabel* value = label(QString(), role, frame);
    value->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    return std::pair{frame, value};
  };
  // The boxes read in the language's direction, and so do the arrows between them.
  const auto arrow = [row] {
    return label(QGuiApplication::isRightToLeft() ? QStringLiteral("←") : QStringLiteral("→"), "caption", row);
  };
  const auto [currentBox, current] = box("cln_ui_current", "subheading");
  const auto [changeBox, change] = box("cln_ui_change", "subheading");
  const auto [newBox, newStock] = box("cln_ui_new_stock", "heading");
  current_ = current;
  changeText_ = change;
  newStock_ = newStock;
  changeText_->setObjectName(QStringLiteral("stockChange"));
  newStock_->setObjectName(QStringLiteral("newStock"));
  layout->addWidget(currentBox, 1);
  layout->addWidget(arrow());
  layout->addWidget(changeBox, 1);
  layout->addWidget(arrow());
  layout->addWidget(newBox, 1);
  return row;
}

void UpdateContactLensStockDialog::setMode(Mode mode) {
  mode_ = mode;
  refresh();
}

void UpdateContactLensStockDialog::refresh() {
  for (QHBoxLayout* row : {modeRow_, confirmRow_}) {
    while (QLayoutItem* item = row->takeAt(0)) {
      delete item->widget();
      delete item;
    }
  }
  const auto modeButton = [this](Mode mode, const char* key, ui::Icon icon, QRgb color) {
    auto action = [this, mode] { setMode(mode); };
    KitButton* button = mode_ == mode ? AppButtons::primary(l10n::text(key), action, {.color = color, .icon = icon})
                                      : AppButtons::secondary(l10n::text(key), action, {.color = color, .icon = icon});
    button->setObjectName(QString::fromLatin1(key));
    return button;
  };
  modeRow_->addWidget(modeButton(Mode::Add, "add_option", ui::Icon::Plus, ui::colors::success), 1);
  modeRow_->addWidget(modeButton(Mode::Remove, "remove_option", ui::Icon::Minus, ui::colors::danger), 1);

  const ContactLensStockChange::Preview preview = change_.preview(mode_, amount_->text());
  current_->setText(l10n::leftToRight(preview.current));
  changeText_->setText(l10n::leftToRight(preview.change));
  setTone(changeText_, mode_ == Mode::Add ? "success" : "danger");
  newStock_->setText(l10n::leftToRight(preview.newStock));
  setTone(newStock_, preview.look == ContactLensStockChange::NewLook::Negative ? "danger"
                     : preview.look == ContactLensStockChange::NewLook::Empty  ? "warning"
                                                                               : "ink");
  tip_->setText(QStringLiteral("💡 ") + l10n::text(mode_ == Mode::Add ? "adding_tip_desc" : "removing_tip_desc"));
  const QRgb modeColor = mode_ == Mode::Add ? ui::colors::success : ui::colors::danger;
  KitButton* confirm = AppButtons::primary(l10n::text(mode_ == Mode::Add ? "add_stock_btn" : "remove_stock_btn"),
                                           [this] { _submit(); },
                                           {.color = modeColor, .icon = mode_ == Mode::Add ? ui::Icon::Plus : ui::Icon::Minus});
  confirm->setObjectName(QStringLiteral("confirmStock"));
  confirmRow_->addWidget(confirm);
}

void UpdateContactLensStockDialog::_submit() {
  const ContactLensStockChange::Confirmation confirmation = change_.confirm(mode_, amount_->text());
  if (!confirmation.result) {
    FloatingMessage::show(dialog_, Localizer::instance().text(
                                                  confirmation.messageKey,
                                                  QStringList{l10n::leftToRight(QString::number(item_.quantity))}));
    return;
  }
  result_ = confirmation.result;
  dialog_->accept();
}
