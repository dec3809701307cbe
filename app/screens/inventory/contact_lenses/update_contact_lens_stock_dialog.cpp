/*
 * Sets up the shared stock-change dialog for one contact lens, handing it the names, the current
 * stock and the preview.
 */
#include "screens/inventory/contact_lenses/update_contact_lens_stock_dialog.h"

#include "screens/inventory/contact_lenses/contact_lens_stock_preview.h"

namespace {

QString subtitle(const ContactLensItemCL& item) {
  // An absent and an empty type both read as "Lens", so the optional is dereferenced only when it
  // holds a value.
  const QString type = item.lensType.value_or(QString()).isEmpty() ? QStringLiteral("Lens") : *item.lensType;
  return item.brand + QStringLiteral(" • ") + type;
}

}  // namespace

QCoro::Task<std::optional<ContactLensStockUpdateResult>> UpdateContactLensStockDialog::ask(
    QWidget* parent, const ContactLensItemCL& item) {
  // The awaited answer has the same type as result(), the lens's own change type.
  return answer<ContactLensStockUpdateResult>(new UpdateContactLensStockDialog(parent, item));
}

UpdateContactLensStockDialog::UpdateContactLensStockDialog(QWidget* parent, const ContactLensItemCL& item)
    : StockChangeDialog(parent,
                        {.subtitle = subtitle(item),
                         .current = item.quantity,
                         .dialogName = QStringLiteral("updateContactLensStockDialog"),
                         .quantityName = QStringLiteral("stockAmount"),
                         .confirmName = QStringLiteral("confirmStock")},
                        new ContactLensStockPreview(item.quantity)) {}
