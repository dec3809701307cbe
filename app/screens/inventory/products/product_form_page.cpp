#include "screens/inventory/products/product_form_page.h"

#include <QVBoxLayout>

#include "core/navigator.h"
#include "screens/inventory/products/product_form.h"
#include "screens/inventory/stock_ui/stock_page_header.h"

ProductFormPage::ProductFormPage(FrameServices services, const QString& title, const QString& subtitle,
                                 nlohmann::ordered_json map, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("productFormPage"));
  header_ = new StockPageHeader(
      {.title = title, .subtitle = subtitle, .icon = ui::Icon::ShoppingBag, .onBack = [this] { close(std::nullopt); }},
      this);
  form_ = new ProductForm(std::move(services), std::move(map), this);
  connect(form_, &ProductForm::finished, this, [this](bool saved) { close(saved ? std::optional(true) : std::nullopt); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(form_, 1);
}

void ProductFormPage::open(QWidget* context, ProductFormPage* page, std::function<void()> onSaved) {
  Navigator* navigator = Navigator::of(context);
  if (!navigator) {
    delete page;
    return;
  }
  connect(page, &ProductFormPage::closedWith, navigator, [onSaved = std::move(onSaved)](bool saved) {
    if (saved && onSaved) {
      onSaved();
    }
  });
  navigator->push(page);
}

void ProductFormPage::close(std::optional<bool> saved) {
  if (saved) {
    emit closedWith(*saved);
  }
  if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
    navigator->pop();
  }
}
