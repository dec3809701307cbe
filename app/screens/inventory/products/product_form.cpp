#include "screens/inventory/products/product_form.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/products/model/product_save.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/inventory/generated_barcode.h"
#include "ui/amount_validator.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_form_section.h"
#include "widgets/app_input.h"

namespace {

using Field = ProductFormRules::Field;
using Json = nlohmann::ordered_json;

QString label(const char* key, bool required) {
  return l10n::text(key) + (required ? QStringLiteral(" *") : QString());
}

}  // namespace

ProductForm::ProductForm(FrameServices services, Json map, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), map_(map.is_object() ? std::move(map) : Json(nullptr)) {
  setObjectName(QStringLiteral("productForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* area = new QWidget(scroll);
  auto* centred = new QHBoxLayout(area);
  centred->setContentsMargins(20, 16, 20, 16);
  centred->addStretch(1);
  centred->addWidget(buildSections(ProductFormRules::startingValues(map_)), 100);
  centred->addStretch(1);
  scroll->setWidget(area);
  layout->addWidget(scroll, 1);
  layout->addWidget(buildFooter());
}

QLineEdit* ProductForm::line(const QString& name) const {
  const auto found = lines_.find(name);
  return found == lines_.end() ? nullptr : found->second;
}

QString ProductForm::errorOf(Field field) const { return checked_.at(field)->error(); }

QLineEdit* ProductForm::addLine(const QString& name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  lines_[name] = edit;
  connect(edit, &QLineEdit::returnPressed, this, [this] { _saveProduct(); });
  return edit;
}

DecoratedField* ProductForm::decorated(QWidget* editor, const char* labelKey, ui::Icon icon, bool required,
                                       const QString& prefix) {
  return new DecoratedField(editor, AppInput::deco(label(labelKey, required), icon, {.prefixText = prefix}));
}

QWidget* ProductForm::buildSections(const ProductFormValues& start) {
  auto* column = new QWidget;
  column->setMaximumWidth(kMostWidth);
  auto* sections = new QVBoxLayout(column);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(16);
  const auto section = [sections](const char* title, const char* subtitle, ui::Icon icon, QRgb color,
                                  QList<QWidget*> children, int maxColumns) {
    auto* grid = new AppFieldGrid({.children = children, .maxColumns = maxColumns});
    sections->addWidget(new AppFormSection(
        {.title = l10n::text(title), .icon = icon, .child = grid, .subtitle = l10n::text(subtitle), .color = color}));
  };

  category_ = new QComboBox;
  category_->setObjectName(QStringLiteral("category"));
  for (const QString& category : ProductItem::categories()) {
    category_->addItem(Localizer::instance().text(ProductItem::categoryLabelKey(category)), category);
  }
  category_->setCurrentIndex(int(ProductItem::categories().indexOf(start.category)));
  checked_[Field::Name] = decorated(addLine(QStringLiteral("name"), start.name), "product_name", ui::Icon::Tag, true);
  section("product_information", "prd_ui_sec_info_sub", ui::Icon::ShoppingBag, ui::colors::accent,
          {checked_[Field::Name], decorated(addLine(QStringLiteral("brand"), start.brand), "brand", ui::Icon::Tag, false),
           decorated(category_, "category", ui::Icon::Th, false)},
          3);

  const QString money = StockUi::currency(services_.currency) + QLatin1Char(' ');
  checked_[Field::PurchasePrice] = decorated(addLine(QStringLiteral("purchase_price"), start.purchasePrice),
                                             "purchase_price", ui::Icon::Money, false, money);
  checked_[Field::SellingPrice] = decorated(addLine(QStringLiteral("selling_price"), start.sellingPrice),
                                            "selling_price", ui::Icon::Money, false, money);
  checked_[Field::Quantity] =
      decorated(addLine(QStringLiteral("quantity"), start.quantity), "stock_quantity", ui::Icon::Cube, false);
  for (const char* name : {"purchase_price", "selling_price", "quantity"}) {
    line(QString::fromLatin1(name))->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  }
  for (const char* name : {"purchase_price", "selling_price"}) {
    line(QString::fromLatin1(name))->setValidator(new AmountValidator(line(QString::fromLatin1(name))));
  }
  section("pricing_stock", "prd_ui_sec_pricing_sub", ui::Icon::Money, ui::colors::success,
          {checked_[Field::PurchasePrice], checked_[Field::SellingPrice], checked_[Field::Quantity]}, 3);

  section("supplier_information", "prd_ui_sec_supplier_sub", ui::Icon::Truck, ui::colors::warning,
          {decorated(addLine(QStringLiteral("supplier"), start.supplier), "supplier_name", ui::Icon::Truck, false),
           decorated(addLine(QStringLiteral("supplier_contact"), start.supplierContact), "supplier_contact",
                     ui::Icon::Phone, false)},
          2);

  description_ = new QPlainTextEdit(start.description);
  description_->setTabChangesFocus(true);
  description_->setObjectName(QStringLiteral("description"));
  description_->setFixedHeight(3 * description_->fontMetrics().lineSpacing() + 16);
  section("description", "prd_ui_sec_desc_sub", ui::Icon::FileText, ui::colors::accent,
          {decorated(description_, "description", ui::Icon::FileText, false)}, 1);
  sections->addStretch(1);
  return column;
}

QWidget* ProductForm::buildFooter() {
  auto* bar = new QWidget(this);
  bar->setProperty("role", QStringLiteral("actionBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 10, 20, 10);
  auto* info = new QLabel(bar);
  info->setPixmap(ui::icon(ui::Icon::InfoCircle).pixmap(16, 16));
  row->addWidget(info);
  auto* hint = new QLabel(l10n::text("prd_ui_form_hint"), bar);
  hint->setProperty("role", QStringLiteral("caption"));
  hint->setWordWrap(true);
  hint->setMaximumHeight(2 * hint->fontMetrics().lineSpacing() + 2);
  row->addWidget(hint, 1);
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { emit finished(false); }, {.icon = ui::Icon::Times});
  cancel->setObjectName(QStringLiteral("cancelProduct"));
  row->addWidget(cancel);
  save_ = AppButtons::primary(l10n::text(isEdit() ? "save_changes" : "add_product"),
                              [this] { _saveProduct(); },
                              {.icon = isEdit() ? ui::Icon::Check : ui::Icon::Plus});
  save_->setObjectName(QStringLiteral("saveProduct"));
  row->addWidget(save_);
  return bar;
}

ProductFormValues ProductForm::values() const {
  const auto text = [this](const char* name) { return line(QString::fromLatin1(name))->text(); };
  return ProductFormValues{.name = text("name"),
                           .brand = text("brand"),
                           .purchasePrice = text("purchase_price"),
                           .sellingPrice = text("selling_price"),
                           .quantity = text("quantity"),
                           .description = description_->toPlainText(),
                           .supplier = text("supplier"),
                           .supplierContact = text("supplier_contact"),
                           .category = category_->currentData().toString()};
}

void ProductForm::showErrors(const QMap<Field, QString>& errors) {
  for (const auto& [field, decoration] : checked_) {
    const QString key = errors.value(field);
    decoration->setError(key.isEmpty() ? QString() : Localizer::instance().text(key));
  }
}

void ProductForm::setBusy(bool busy) {
  busy_ = busy;
  save_->setBusy(busy);
}

// The save runs outside the form: its outcome reaches the form only while it lives.
void ProductForm::_saveProduct() {
  if (busy_) {
    return;
  }
  const ProductFormValues typed = values();
  const QMap<Field, QString> errors = ProductFormRules::fieldErrors(typed);
  showErrors(errors);
  if (!errors.isEmpty()) {
    return;
  }
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId || userId->isEmpty()) {
    showNote(this, ProductSave::noShop());
    return;
  }
  setBusy(true);
  const QDateTime now = QDateTime::currentDateTime();
  const QString stampNow = ProductFormRules::toMySQLDate(now);
  const bool edit = isEdit();
  const QString id = edit ? json_values::textOrEmpty(json_values::member(map_, "id"))
                          : ProductFormRules::newId(now.toMSecsSinceEpoch(), int(QRandomGenerator::global()->bounded(9999)));
  const ProductFormRules::Stamp stamp{
      .id = id,
      .userId = *userId,
      .barcode = edit ? json_values::textOrEmpty(json_values::member(map_, "barcode"))
                      : GeneratedBarcode::at(now.toMSecsSinceEpoch()),
      .createdAt = edit ? ProductFormRules::editedCreatedAt(map_) : Json(stampNow.toStdString()),
      .now = stampNow};
  const std::optional<qint64> openedStock =
      edit ? std::optional(json_values::wholeNumber(json_values::member(map_, "quantity"))) : std::nullopt;
  QCoro::connect(ProductSave::send(services_.api, ProductFormRules::body(typed, stamp), id, openedStock), this,
                 [this, edit](const WriteOutcome& outcome) { tellSaveOutcome(outcome, edit); });
}

void ProductForm::tellSaveOutcome(const WriteOutcome& outcome, bool edit) {
  setBusy(false);
  const ProductSave::Result result = ProductSave::resultOf(outcome, edit);
  showNote(result.closes && parentWidget() ? window() : this, result.note);
  if (result.closes) {
    emit finished(true);
  }
}
