/*
 * Gives each test its own AddSaleForm, wired to the till, a PDF printer and the `saved` counter.
 * The form gets a raw pointer to the printer and a callback into this object, so closeAll() has to
 * drop it before reset() replaces the printer.
 */
#include "sale_form_testbed.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "l10n/localizer.h"

SaleFormTestbed::SaleFormTestbed() { QVERIFY(folder_.isValid()); }

void SaleFormTestbed::reset() {
  till.reset();
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  printer = std::make_unique<PdfFilePrinter>(folder_.filePath(QStringLiteral("receipt.pdf")));
  saved = 0;
}

void SaleFormTestbed::closeAll() {
  // Open dialogs are closed before the form goes, as they may belong to it.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(widget) != nullptr) {
      widget->close();
    }
  }
  form.reset();
}

void SaleFormTestbed::openForm(plugins::AudioPlayer* audio) {
  form = std::make_unique<AddSaleForm>(
      SaleFormServices{.api = *till.api, .currency = nullptr, .audio = audio, .printer = printer.get()}, true,
      [this] { ++saved; });
  form->resize(1100, 800);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}
