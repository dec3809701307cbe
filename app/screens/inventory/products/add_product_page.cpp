/*
 * Sets up the shared product form for adding, passing null where editing passes a product map.
 */
#include "screens/inventory/products/add_product_page.h"

#include "l10n/localizer.h"

AddProductPage::AddProductPage(FrameServices services, QWidget* parent)
    : ProductFormPage(std::move(services), l10n::text("add_product_inventory"), l10n::text("prd_ui_add_subtitle"),
                      nullptr, parent) {}
