/*
 * Settles which code an item's label dialog starts with, then opens the dialog over the calling
 * page.
 */
#include "screens/inventory/barcode_labels/barcode_helper.h"

#include <QDebug>
#include <QPointer>

#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "screens/inventory/barcode_labels/barcode_dialog.h"
#include "services/inventory/generated_barcode.h"
#include "widgets/app_dialog.h"

QString BarcodeHelper::_tr(const char* key, const QString& fallback) {
  const QString text = Localizer::instance().text(QString::fromLatin1(key));
  // A key that comes back unchanged counts as untranslated, so no raw key reaches the screen.
  return text.isEmpty() || text == QLatin1String(key) ? fallback : text;
}

QCoro::Task<> BarcodeHelper::showBarcodeDialog(QWidget* context, Outlets outlets, QString currencySymbol, QString code,
                                               SaveCode save, QString itemId, QString displayName, double price) {
  // The page can close while a generated code is being saved; the QPointer tells afterwards.
  const QPointer<QWidget> caller(context);
  const LabelSettings saved = LabelSettings::read(SettingsStore::instance());
  if (code.isEmpty() || code == QLatin1String("null") || code == itemId) {
    code = GeneratedBarcode::now();
    // What became of it shows when the dialog saves the code again.
    if (save) {
      QCoro::Task<GeneratedBarcode::Written> saving = GeneratedBarcode::send(code, save);
      code = (co_await std::move(saving)).code;
    }
  }
  if (!caller) {
    co_return;
  }
  // Nothing here keeps the pointer: the page owns the object, which deletes itself once its dialog
  // is destroyed.
  auto* dialog = new BarcodeDialog(caller, outlets, Item{currencySymbol, code, itemId, displayName, price, save}, saved);
  dialog->dialog()->open();
}
