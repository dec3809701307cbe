#include "screens/inventory/products/product_update_stock_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_input.h"
#include "widgets/dialog_answer.h"

namespace {

using Mode = ProductStockChange::Mode;
using Look = ProductStockChange::NewLook;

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

const char* toneOf(Look look) {
  switch (look) {
    case Look::Invalid:
    case Look::Empty:
      return "danger";
    case Look::Low:
      return "warning";
    case Look::Fine:
      break;
  }
  return "success";
}

}  // namespace

QCoro::Task<std::optional<ProductStockUpdateResult>> ProductUpdateStockDialog::ask(QWidget* parent, ProductItem product) {
  const QPointer<ProductUpdateStockDialog> asking = new ProductUpdateStockDialog(parent, product);
  QDialog* dialog = asking->dialog();
  dialog->open();
  QCoro::Task<int> answering = DialogAnswer::of(dialog);
  co_await std::move(answering);
  // The page behind may have closed meanwhile, taking the dialog with it.
  if (!asking) {
    co_return std::nullopt;
  }
  const std::optional<ProductStockUpdateResult> result = asking->result();
  asking->deleteLater();
  co_return result;
}

ProductUpdateStockDialog::ProductUpdateStockDialog(QWidget* parent, const ProductItem& product)
    : QObject(parent), change_(product.quantity) {
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { dialog_->reject(); });
  // The confirm button takes the mode's label, icon and colour: it is made anew with it.
  auto* confirm = new QWidget;
  confirmRow_ = new QHBoxLayout(confirm);
  confirmRow_->setContentsMargins(0, 0, 0, 0);
  dialog_ = new AppDialog({.title = l10n::text("update_stock_title"),
                           .subtitle = product.name,
                           .icon = ui::Icon::Cube,
                           .color = ui::colors::success,
                           .child = body(),
                           .actions = {cancel, confirm},
                           .maxWidth = 500,
                           .onClose = [this] { dialog_->reject(); }},
                          parent);
  dialog_->setObjectName(QStringLiteral("productUpdateStockDialog"));
  refresh();
  amount_->setFocus();
}

QWidget* ProductUpdateStockDialog::body() {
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
      amount_, AppInput::deco(l10n::text("quantity_label"), ui::Icon::Cube, {.hint = l10n::text("enter_quantity_hint")})));
  layout->addWidget(previewRow());
  tip_ = label(QString(), "caption", content);
  layout->addWidget(tip_);
  return content;
}

QWidget* ProductUpdateStockDialog::previewRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto box = [row](const QString& caption, const QString& value, const char* role) {
    auto* frame = new QWidget(row);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(label(caption, "caption", frame), 0, Qt::AlignHCenter);
    QLabel* shown = label(value, role, frame);
    shown->setAlignment(Qt::AlignCenter);
    column->addWidget(shown);
    return std::pair{frame, shown};
  };
  const auto [currentBox, current] =
      box(l10n::text("prd_ui_current_qty"), l10n::leftToRight(StockUi::qty(double(change_.quantity()))), "subheading");
  const auto [newBox, newStock] = box(l10n::text("prd_ui_new_qty"), QString(), "heading");
  newStock_ = newStock;
  newStock_->setObjectName(QStringLiteral("newStock"));
  changeText_ = label(QString(), "subheading", row);
  changeText_->setObjectName(QStringLiteral("stockChange"));
  changeText_->setAlignment(Qt::AlignCenter);
  layout->addWidget(currentBox, 1);
  layout->addWidget(changeText_);
  layout->addWidget(newBox, 1);
  return row;
}

void ProductUpdateStockDialog::setMode(Mode mode) {
  mode_ = mode;
  refresh();
}

void ProductUpdateStockDialog::refresh() {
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

  const ProductStockChange::Preview preview = change_.preview(mode_, amount_->text());
  // The arrow points from the current quantity to the new one in the language's direction.
  const QString arrow = QGuiApplication::isRightToLeft() ? QStringLiteral(" ←") : QStringLiteral(" →");
  changeText_->setText(l10n::leftToRight(preview.change) + arrow);
  setTone(changeText_, mode_ == Mode::Add ? "success" : "danger");
  newStock_->setText(preview.newStock ? l10n::leftToRight(StockUi::qty(double(*preview.newStock))) : QStringLiteral("—"));
  setTone(newStock_, toneOf(preview.look));
  tip_->setText(QStringLiteral("💡 ") + l10n::text(mode_ == Mode::Add ? "adding_tip_desc" : "removing_tip_desc"));
  const QRgb modeColor = mode_ == Mode::Add ? ui::colors::success : ui::colors::danger;
  KitButton* confirm = AppButtons::primary(l10n::text(mode_ == Mode::Add ? "add_stock_btn" : "remove_stock_btn"),
                                           [this] { _submit(); },
                                           {.color = modeColor, .icon = mode_ == Mode::Add ? ui::Icon::Plus : ui::Icon::Minus});
  confirm->setObjectName(QStringLiteral("confirmStock"));
  confirmRow_->addWidget(confirm);
}

void ProductUpdateStockDialog::_submit() {
  const ProductStockChange::Submission submission = change_.submit(mode_, amount_->text());
  if (!submission.result) {
    FloatingMessage::show(dialog_, Localizer::instance().text(
                                       submission.messageKey,
                                       QStringList{l10n::leftToRight(QString::number(change_.quantity()))}));
    return;
  }
  result_ = submission.result;
  dialog_->accept();
}
