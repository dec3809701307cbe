/*
 * Lets the user edit the receipt settings in a working copy, settings_, then store them or try
 * them on a test print. The constructor shows only a spinner and disabled buttons; init() then
 * loads the settings, lists the printers, builds the form and enables the buttons. The controls
 * write their changes into settings_, and showSettings() brings the controls in line with it.
 * save() and printTestReceipt() both store settings_, but only save() closes the dialog.
 */
#include "screens/sales/receipt_settings_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "screens/sales/paper_tile.h"
#include "screens/state/currency_provider.h"
#include "services/pos/pos_session.h"
#include "services/receipts/receipt_printer.h"
#include "services/receipts/sale_receipt_generator.h"
#include "services/settings/shop_service.h"
#include "ui/busy_spinner.h"
#include "ui/kit_button.h"
#include "ui/toggle_switch.h"

namespace {

using Json = nlohmann::ordered_json;

// A neutral sale whose items add up to 16800, less a discount of 500.
Json sampleSale(const std::optional<PosSession>& session) {
  // The amount is the price of one piece: 9500 + 4800 + 2 * 1250 = 16800, and less the discount of
  // 500 that is the 16300 given as the sale's amount. Change these figures together, or the test
  // receipt does not add up.
  const auto item = [](const QString& name, int amount, int quantity) {
    return Json{{"product", name.toStdString()},
                {"amount", amount},
                {"quantity", quantity}};
  };
  // Without a session the receipt still needs a staff name, so that the staff switch has something
  // to show.
  const QString staff = session ? session->actorName : l10n::text("pos_receipt_sample_staff");
  return Json{{"name", l10n::text("pos_receipt_sample_customer").toStdString()},
              {"contact_number", "0000000000"},
              {"serial", "TEST-0001"},
              {"type", "product"},
              {"amount", 16300},
              {"discount", 500},
              {"payment_method", "Cash"},
              {"created_at", QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString()},
              {"actor_name", staff.toStdString()},
              {"actor_role", "staff"},
              {"products", Json::array({item(l10n::text("pos_receipt_sample_frame"), 9500, 1),
                                        item(l10n::text("pos_receipt_sample_lenses"), 4800, 1),
                                        item(l10n::text("pos_receipt_sample_solution"), 1250, 2)})}};
}

QWidget* section(const QString& title, ui::Icon icon, QWidget* content) {
  auto* block = new QWidget;
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  // No spacing, because the section title already carries its gap as a bottom margin.
  layout->setSpacing(0);
  layout->addWidget(PosUi::sectionTitle(title, icon));
  layout->addWidget(content);
  return block;
}

}  // namespace

ReceiptSettingsDialog::ReceiptSettingsDialog(Services services, QWidget* parent)
    : TillDialog(kWidth, {ui::Icon::Print, l10n::text("pos_printer_settings"), l10n::text("pos_printer_settings_sub")},
                 parent),
      services_(std::move(services)),
      spinner_(new BusySpinner(140, 28, content())),
      testPrint_(new KitButton(l10n::text("pos_test_print"), PosUi::outlineButton(), ui::Icon::Print)),
      save_(new KitButton(l10n::text("pos_save_settings"), PosUi::primaryButton(), ui::Icon::Check)) {
  setObjectName(QStringLiteral("receiptSettingsDialog"));
  setWindowTitle(l10n::text("pos_printer_settings"));
  body()->addWidget(spinner_);
  testPrint_->setAction([this] { printTestReceipt(); });
  // Both buttons wait for init(): before it, settings_ does not hold the stored values, and saving
  // would overwrite them.
  testPrint_->setEnabled(false);
  save_->setAction([this] { save(); });
  save_->setEnabled(false);
  addActionRow(ActionSpread::AtEnd, testPrint_);
  addAction(save_);
  // The printer list may take a moment: the dialog shows first.
  QTimer::singleShot(0, this, &ReceiptSettingsDialog::init);
}

ReceiptSettingsDialog* ReceiptSettingsDialog::open(QWidget* parent, Services services) {
  auto* dialog = new ReceiptSettingsDialog(std::move(services), parent);
  // The dialog deletes itself once closed, so a caller must not keep using the returned pointer
  // after that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Named in full because the static open() of this class hides the one inherited from QDialog.
  dialog->QDialog::open();
  return dialog;
}

// Null when no tile has that width.
PaperTile* ReceiptSettingsDialog::paperTile(int paperMm) const {
  for (PaperTile* tile : paperTiles_) {
    if (tile->paperMm() == paperMm) {
      return tile;
    }
  }
  return nullptr;
}

void ReceiptSettingsDialog::init() {
  settings_ = ReceiptSettings::load(SettingsStore::instance());
  // Must be filled before buildForm(), which creates one entry per printer. Without a printer
  // service the list is empty and the form shows its note.
  printers_ = services_.printer != nullptr ? services_.printer->printers() : QList<plugins::SystemPrinter>{};
  loading_ = false;
  spinner_->hide();
  QWidget* form = buildForm();
  body()->addWidget(form);
  form->show();
  // Needs the controls that buildForm() has just created.
  showSettings();
  testPrint_->setEnabled(true);
  save_->setEnabled(true);
}

QWidget* ReceiptSettingsDialog::buildForm() {
  auto* form = new QWidget(content());
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);

  auto* tiles = new QWidget;
  auto* tileRow = new QHBoxLayout(tiles);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->setSpacing(12);
  paperTiles_ = {new PaperTile(80, l10n::text("pos_paper_80_hint")), new PaperTile(58, l10n::text("pos_paper_58_hint"))};
  for (PaperTile* tile : paperTiles_) {
    connect(tile, &QAbstractButton::clicked, this, [this, tile] {
      // A click toggles a tile by itself, so showSettings() sets both tiles again: one stays
      // checked, even when the chosen tile is clicked a second time.
      settings_ = settings_.copyWith({.paperMm = tile->paperMm()});
      showSettings();
    });
    tileRow->addWidget(tile, 1);
  }
  layout->addWidget(section(l10n::text("pos_paper_width"), ui::Icon::FileText, tiles));

  auto* printer = new QWidget;
  auto* printerLayout = new QVBoxLayout(printer);
  printerLayout->setContentsMargins(0, 0, 0, 0);
  printerLayout->setSpacing(8);
  printerBox_ = new QComboBox;
  printerBox_->setObjectName(QStringLiteral("printerBox"));
  // Must stay the first entry, since showSettings() falls back to index 0.
  printerBox_->addItem(l10n::text("pos_printer_ask"), QString());
  for (const plugins::SystemPrinter& listed : printers_) {
    const QString label = listed.isDefault ? listed.name + QStringLiteral("  \u00B7  ") + l10n::text("pos_printer_default")
                                           : listed.name;
    printerBox_->addItem(label, listed.url);
  }
  // Only the user's choice changes the printer: a saved one the system no longer lists stays.
  connect(printerBox_, &QComboBox::activated, this, &ReceiptSettingsDialog::choosePrinter);
  printerLayout->addWidget(printerBox_);
  noPrinterNote_ = new QLabel(l10n::text("pos_printer_none_found"));
  noPrinterNote_->setWordWrap(true);
  noPrinterNote_->setProperty("role", QStringLiteral("note"));
  noPrinterNote_->setProperty("tone", QStringLiteral("warning"));
  noPrinterNote_->setVisible(printers_.isEmpty());
  printerLayout->addWidget(noPrinterNote_);
  layout->addWidget(section(l10n::text("pos_printer"), ui::Icon::Print, printer));

  auto* staff = new QWidget;
  auto* staffRow = new QHBoxLayout(staff);
  staffRow->setContentsMargins(0, 0, 0, 0);
  auto* staffLabel = new QLabel(l10n::text("pos_receipt_show_staff"));
  staffLabel->setWordWrap(true);
  staffRow->addWidget(staffLabel, 1);
  staffSwitch_ = new ToggleSwitch;
  staffSwitch_->setObjectName(QStringLiteral("staffSwitch"));
  // Also fires when showSettings() sets the switch, but then it only writes back the value
  // settings_ already has.
  connect(staffSwitch_, &QAbstractButton::toggled, this,
          [this](bool on) { settings_ = settings_.copyWith({.showStaff = on}); });
  staffRow->addWidget(staffSwitch_);
  layout->addWidget(section(l10n::text("pos_receipt_shows"), ui::Icon::User, staff));
  return form;
}

void ReceiptSettingsDialog::showSettings() {
  for (PaperTile* tile : paperTiles_) {
    tile->setChecked(tile->paperMm() == settings_.paperMm);
  }
  // A saved printer that is not listed gives -1, which becomes 0, the entry for asking. The second
  // listed printer would be found at index 2. Setting the index in code does not emit activated,
  // so choosePrinter() does not run and the saved printer is kept.
  const int listed = settings_.printerUrl ? printerBox_->findData(*settings_.printerUrl) : -1;
  printerBox_->setCurrentIndex(std::max(listed, 0));
  staffSwitch_->setChecked(settings_.showStaff);
}

// An entry whose url matches no listed printer clears the stored choice; otherwise url and name
// are replaced together so that they describe the same printer.
void ReceiptSettingsDialog::choosePrinter(int index) {
  const QString url = printerBox_->itemData(index).toString();
  const auto chosen = std::find_if(printers_.cbegin(), printers_.cend(),
                                   [&url](const plugins::SystemPrinter& printer) { return printer.url == url; });
  settings_ = chosen == printers_.cend()
                  ? settings_.copyWith({.clearPrinter = true})
                  : settings_.copyWith({.printerUrl = chosen->url, .printerName = chosen->name});
}

void ReceiptSettingsDialog::save() {
  if (loading_) {
    return;
  }
  // On failure the dialog stays open with the user's changes, so saving can be tried again.
  if (!settings_.save(SettingsStore::instance())) {
    PosUi::snack(this, l10n::text("pos_err_generic"), true);
    return;
  }
  // Shown on messageTarget() and not on this dialog, which accept() closes.
  PosUi::snack(messageTarget(), l10n::text("pos_settings_saved"));
  accept();
}

void ReceiptSettingsDialog::printTestReceipt() {
  // A second click while a test is still running is ignored.
  if (loading_ || printing_) {
    return;
  }
  // Set before any work starts; from here on each outcome has to reach endTestPrint(), or the
  // button stays busy.
  setPrinting(true);
  // Stored first, so that the test prints exactly what the dialog shows.
  if (!settings_.save(SettingsStore::instance())) {
    endTestPrint(false);
    return;
  }
  const ShopService::Details shop = ShopService::fetchShopDetails();
  // The session arrives later, after this function has returned, so the shop details are captured
  // by copy. Passing this as the context drops the callback if the dialog is deleted in the
  // meantime. The printer pointer is tested before it is dereferenced, so a missing service counts
  // as a failed print.
  QCoro::connect(PosSession::load(services_.api), this, [this, shop](const std::optional<PosSession>& session) {
    const plugins::PagedDocument receipt =
        saleReceiptDocument(services_.currency.currency(), sampleSale(session), shop, settings_);
    // A print dialog the user cancelled is no failure.
    endTestPrint(services_.printer != nullptr &&
                 ReceiptPrinter(*services_.printer, SettingsStore::instance())
                         .print(this, receipt, QStringLiteral("Test receipt")) != plugins::PrintOutcome::Failed);
  });
}

// Only a failure is reported; success and a cancelled print dialog end without a message.
void ReceiptSettingsDialog::endTestPrint(bool printed) {
  if (!printed) {
    PosUi::snack(this, l10n::text("pos_err_generic"), true);
  }
  setPrinting(false);
}

// Changes the flag and the button together, so that the busy look matches what printTestReceipt()
// accepts.
void ReceiptSettingsDialog::setPrinting(bool printing) {
  printing_ = printing;
  testPrint_->setBusy(printing);
}
