/*
 * Builds the inventory's list pages and the stock hub, and wires the ways from each to further
 * pages as callbacks. A list factory fills in hooks for the performance report, the bulk import
 * and the barcode labels, so that the list gets them from outside. The hub's openers call the same
 * factories when they run and push the result on the navigator found from the widget they are
 * given. Callbacks capture what they need from the services, because they run long after the
 * factory has returned.
 */
#include "screens/inventory/inventory_pages.h"

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/inventory/barcode_labels/barcode_helper.h"
#include "screens/inventory/bulk_import/bulk_import_wizard.h"
#include "screens/inventory/contact_lenses/contact_lens_form_page.h"
#include "screens/inventory/contact_lenses/contact_lens_list_screen.h"
#include "screens/inventory/frames/add_frame_screen.h"
#include "screens/inventory/frames/frame_list_screen.h"
#include "screens/inventory/inventory_report/product_performance_screen.h"
#include "screens/inventory/inventory_report/stock_financial_report_body.h"
#include "screens/inventory/inventory_report/stock_financial_report_screen.h"
#include "screens/inventory/lenses/form/lens_form_page.h"
#include "screens/inventory/lenses/list/lens_list_screen.h"
#include "screens/inventory/lenses/stock/update_lens_stock_dialog.h"
#include "screens/inventory/products/add_product_page.h"
#include "screens/inventory/products/product_list_screen.h"
#include "screens/inventory/stock_management_screen.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/vendors/add_vendor_screen.h"
#include "screens/vendors/ledger/vendor_ledger_screen.h"
#include "screens/vendors/vendor_list_screen.h"

namespace {

// Pushes a page whose back request takes it off again.
template <typename Page>
void push(QWidget* context, Page* page) {
  // Without a navigator nothing would take the page over, so it is deleted here instead of
  // leaking.
  Navigator* navigator = Navigator::of(context);
  if (!navigator) {
    delete page;
    return;
  }
  // The navigator is the connection's context object, so Qt drops the handler once the navigator
  // is destroyed.
  QObject::connect(page, &Page::backRequested, navigator, [navigator, page] {
    // pop() takes off whatever is on top, so a back request from a page that is covered or already
    // popped must do nothing.
    if (navigator->top() == page) {
      navigator->pop();
    }
  });
  navigator->push(page);
}

// Asks the stock dialog for a change and sends it; nothing when the dialog was cancelled.
QCoro::Task<std::optional<LensStockOutcome>> changeLensStock(QWidget* context, ApiService& api, LensModel lens) {
  // `lens` is a by-value parameter, so the coroutine keeps it alive while the dialog waits for its
  // answer.
  QCoro::Task<std::optional<StockUpdateResult>> asking = UpdateLensStockDialog::ask(context, lens);
  const std::optional<StockUpdateResult> change = co_await std::move(asking);
  if (!change) {
    co_return std::nullopt;
  }
  // The lens may be moved only now, after the dialog that was given it has answered.
  QCoro::Task<LensStockOutcome> sending = LensService::updateStock(api, std::move(lens), change->delta);
  co_return co_await std::move(sending);
}

// Where a list's barcode labels go.
BarcodeHelper::Outlets labelOutletsOf(const FrameServices& services) {
  return {.fileDialogs = services.fileDialogs, .printer = services.printer};
}

}  // namespace

QWidget* InventoryPages::frameList(FrameServices services) {
  FrameListHooks hooks{
      .openPerformance = [services](QWidget* context) {
        push(context, new ProductPerformanceScreen(QStringLiteral("All Categories"), services));
      },
      .openImport = [dialogs = services.fileDialogs](QWidget* context, std::function<void()> afterImport) {
        // The callback travels on to the wizard, so the list that asked for the import can react
        // to it without knowing the wizard.
        BulkImportWizard::open(context, dialogs, ImportLook::frames(), std::move(afterImport));
      },
      .openLabels = [currency = services.currency, outlets = labelOutletsOf(services)](QWidget* context, const FrameModel& frame,
                                                   BarcodeHelper::SaveCode save) {
        // The task is not awaited: a QCoro coroutine starts at once and runs on after its handle
        // is gone, so the hook returns while the dialog may still be open.
        QCoro::Task<> opening = BarcodeHelper::showBarcodeDialog(
            context, outlets, StockUi::currency(currency), frame.barcode, std::move(save), frame.id,
            frame.brand + QStringLiteral(" - ") + frame.model_number, frame.selling_price);
      }};
  // The hooks took their own copies above, so moving `services` here leaves no callback with an
  // emptied one.
  return new FrameListScreen(std::move(services), std::move(hooks));
}

QWidget* InventoryPages::lensList(FrameServices services, LensListActions lensForms) {
  // The form actions the caller put in stay as they are; the three hooks set here replace whatever
  // they held before.
  lensForms.openPerformance = [services](QWidget* context) {
    push(context, new ProductPerformanceScreen(QStringLiteral("Lenses"), services));
  };
  lensForms.openImport = [dialogs = services.fileDialogs](QWidget* context, std::function<void()> afterImport) {
    BulkImportWizard::open(context, dialogs, ImportLook::lenses(), std::move(afterImport));
  };
  lensForms.openLabels = [currency = services.currency, outlets = labelOutletsOf(services)](QWidget* context, const LensModel& lens,
                                                         BarcodeHelper::SaveCode save) {
    // A lens without a price passes 0 to the label dialog.
    QCoro::Task<> opening = BarcodeHelper::showBarcodeDialog(context, outlets, StockUi::currency(currency), lens.barcode,
                                                             std::move(save), lens.id, lens.type, lens.price.value_or(0));
  };
  return new LensListScreen(std::move(services), std::move(lensForms));
}

QWidget* InventoryPages::contactLensList(FrameServices services) {
  ContactLensListHooks hooks{
      .openPerformance = [services](QWidget* context) {
        push(context, new ProductPerformanceScreen(QStringLiteral("Contact Lenses"), services));
      },
      .openImport = [dialogs = services.fileDialogs](QWidget* context, std::function<void()> afterImport) {
        BulkImportWizard::open(context, dialogs, ImportLook::contactLenses(), std::move(afterImport));
      },
      .openLabels = [currency = services.currency, outlets = labelOutletsOf(services)](QWidget* context, const ContactLensItemCL& item,
                                                   BarcodeHelper::SaveCode save) {
        // The lens type is optional, so an item without one is named by the localized general
        // term.
        const QString name = item.lensType ? *item.lensType : l10n::text("contact_lens");
        QCoro::Task<> opening = BarcodeHelper::showBarcodeDialog(context, outlets, StockUi::currency(currency), item.barcode,
                                                                 std::move(save), item.id, name, item.price);
      }};
  return new ContactLensListScreen(std::move(services), std::move(hooks));
}

QWidget* InventoryPages::productList(FrameServices services) {
  ProductListHooks hooks{
      .openPerformance = [services](QWidget* context) {
        push(context, new ProductPerformanceScreen(QStringLiteral("Products/Accessories"), services));
      },
      .openImport = [dialogs = services.fileDialogs](QWidget* context, std::function<void()> afterImport) {
        BulkImportWizard::open(context, dialogs, ImportLook::products(), std::move(afterImport));
      },
      .openLabels = [currency = services.currency, outlets = labelOutletsOf(services)](QWidget* context, const ProductItem& product,
                                                   BarcodeHelper::SaveCode save) {
        QCoro::Task<> opening = BarcodeHelper::showBarcodeDialog(context, outlets, StockUi::currency(currency), product.barcode,
                                                                 std::move(save), product.id, product.name,
                                                                 product.sellingPrice);
      }};
  return new ProductListScreen(std::move(services), std::move(hooks));
}

// Makes the lens actions that the shorter stockControl overload hands to the hub. They touch no
// widget until they run, and each then opens over the context it is given.
LensListActions InventoryPages::lensForms(FrameServices services) {
  return {.openAdd = [services](QWidget* context, std::function<void()> closed) {
            LensFormPage::open(context, services, std::nullopt, std::move(closed));
          },
          .openEdit = [services](QWidget* context, const LensModel& lens, std::function<void(bool)> closed) {
            // The form's callback carries no value, so `true` is supplied here. The check is
            // needed because calling an empty std::function throws.
            LensFormPage::open(context, services, lens, [closed = std::move(closed)] {
              if (closed) {
                closed(true);
              }
            });
          },
          .changeStock = [&api = services.api](QWidget* context, LensModel lens) {
            // The API service is held by reference, so it has to outlive these actions; the task
            // goes back to the caller to await.
            return changeLensStock(context, api, std::move(lens));
          }};
}

QWidget* InventoryPages::stockControl(FrameServices services, QWidget* parent) {
  // `services` is copied for both arguments: C++ leaves their order of evaluation open, so a move
  // into the first could empty it before lensForms reads it.
  return stockControl(services, lensForms(services), parent);
}

QWidget* InventoryPages::stockControl(FrameServices services, LensListActions lensForms, QWidget* parent) {
  // Pages are built inside the openers, so none exists until its opener runs, and opening one
  // again gives a fresh page.
  StockHubOpeners openers{
      .frameList = [services](QWidget* context) { push(context, static_cast<FrameListScreen*>(frameList(services))); },
      .addFrame = [services](QWidget* context) { AddFrameScreen::open(context, services, std::nullopt, {}); },
      .lensList =
          [services, lensForms](QWidget* context) {
            // The factory returns a plain QWidget, but push() connects to the page class's own
            // backRequested. static_cast checks nothing at run time, so the class named here must
            // stay the one lensList creates; the same holds for the other list openers.
            push(context, static_cast<LensListScreen*>(lensList(services, lensForms)));
          },
      .contactLensList =
          [services](QWidget* context) {
            push(context, static_cast<ContactLensListScreen*>(contactLensList(services)));
          },
      .addContactLens = [services](QWidget* context) { ContactLensFormPage::open(context, services, std::nullopt, {}); },
      .productList = [services](QWidget* context) { push(context, static_cast<ProductListScreen*>(productList(services))); },
      .addProduct = [services](QWidget* context) { ProductFormPage::open(context, new AddProductPage(services), {}); },
      .vendorList =
          [services](QWidget* context) {
            // The ledger opens from the widget handed to this hook, not from the hub's `context`,
            // and passes its closing on to the callback that came with it.
            const VendorListHooks hooks{.openLedger = [services](QWidget* from, const nlohmann::ordered_json& vendor,
                                                                 std::function<void()> closed) {
              VendorLedgerScreen::push(from, services, vendor, std::move(closed));
            }};
            push(context, new VendorListScreen(services, hooks));
          },
      .addVendor = [services](QWidget* context) { AddVendorScreen::open(context, services, std::nullopt, {}); },
      .financialReport =
          [services](QWidget* context) { push(context, new StockFinancialReportScreen(services)); },
      .performanceReport =
          [services](QWidget* context) {
            push(context, new ProductPerformanceScreen(QStringLiteral("All Categories"), services));
          }};
  // Wrapping an empty openAdd would give an opener that looks set but throws when called, so
  // addLens is then left unset. The empty second argument means that nobody is told when the form
  // closes.
  if (lensForms.openAdd) {
    openers.addLens = [openAdd = lensForms.openAdd](QWidget* context) { openAdd(context, {}); };
  }
  // The clock is passed as a function, so the screen can read the time when it needs it instead of
  // being tied to the moment it was built.
  return new StockManagementScreen(services.api, std::move(openers), services.currency,
                                   &QDateTime::currentDateTime, parent);
}
