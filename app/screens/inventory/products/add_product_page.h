#pragma once

#include "screens/inventory/products/product_form_page.h"

// The page on which a new product is added.
class AddProductPage final : public ProductFormPage {
  Q_OBJECT

 public:
  explicit AddProductPage(FrameServices services, QWidget* parent = nullptr);
};
