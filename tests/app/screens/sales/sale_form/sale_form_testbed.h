#pragma once

#include <memory>

#include <QTemporaryDir>

#include "audio_player/audio_player.h"
#include "pdf_file_printer.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "till_testbed.h"

// The till's sale form on a TillTestbed, printing to a PDF file, with the saves it
// reported counted. Made once per test program, after the application's assets are in
// place; reset() starts each test, closeAll() ends it.
class SaleFormTestbed {
 public:
  SaleFormTestbed();

  // An empty till signed in as the owner, English, a printer with no jobs, no save counted.
  void reset();
  // Every dialog closed and the form gone.
  void closeAll();
  // The form as the till's page shows it, shown and exposed; its sounds go to `audio`.
  void openForm(plugins::AudioPlayer* audio = nullptr);

  TillTestbed till;
  std::unique_ptr<PdfFilePrinter> printer;
  std::unique_ptr<AddSaleForm> form;
  int saved = 0;

 private:
  QTemporaryDir folder_;
};
