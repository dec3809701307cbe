/*
 * Chooses between two views by the stored account type and supplies both with factories for the
 * shift banner and the sale form. The views call these factories when they need a widget, so the
 * services are wired up in one place. The factories read services_, which is set before either
 * view is built. It holds references and borrowed pointers, so what they point to must outlive the
 * page and the dialogs opened from it.
 */
#include "screens/sales/sales_screen.h"

#include <QVBoxLayout>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/register/sales_register_view.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "screens/sales/staff_pos_view.h"
#include "screens/sales/till/shift_close_modal.h"
#include "screens/sales/till/shift_history_dialog.h"

SalesScreen::SalesScreen(SalesScreenServices services, QWidget* parent) : QWidget(parent), services_(services) {
  setObjectName(QStringLiteral("salesScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // A missing account type counts as staff, so the page then shows the till counter and not the
  // register.
  const QString role = SettingsStore::instance().get(keys::accountType).value_or(QStringLiteral("staff"));
  if (role == u"staff") {
    // StaffPosView calls the banner factory inside its own constructor, when staff_ is still null,
    // so the factory must not use staff_.
    staff_ = new StaffPosView(
        [this](const StaffPosView::BannerReports& reports) {
          // The staff view follows the full state through onState, so onChanged has nothing to do
          // here. The error's details are dropped because the view only needs to know that a load
          // failed.
          ShiftBanner* banner = makeBanner({.onChanged = [] {},
                                            .onState = reports.onState,
                                            .onError = [onError = reports.onError](const PosError&) { onError(); }});
          // The three operations are stored in the view and may be called after the banner is
          // destroyed; the guarded pointer turns such a call into nothing.
          const QPointer<ShiftBanner> shown(banner);
          return StaffPosView::Banner{.widget = banner,
                                      .open =
                                          [shown] {
                                            if (shown) {
                                              shown->_open();
                                            }
                                          },
                                      .movement =
                                          [shown] {
                                            if (shown) {
                                              shown->_movement();
                                            }
                                          },
                                      .reload =
                                          [shown] {
                                            if (shown) {
                                              shown->_reload();
                                            }
                                          }};
        },
        [this](std::function<void()> onSaved) { return makeSaleForm(true, std::move(onSaved)); }, this);
    column->addWidget(staff_);
    // Leaving here keeps register_ null, so exactly one of the two views exists.
    return;
  }
  register_ = new SalesRegisterView(
      {.api = services_.api,
       .currency = services_.currency,
       .devices = {.currency = &services_.currency,
                   .printer = services_.printer,
                   .fileDialogs = services_.fileDialogs,
                   .urlLauncher = services_.urlLauncher},
       .makeBanner = [this](std::function<void()> onChanged) -> QWidget* {
         // The register asks only to hear of changes; the state and error callbacks stay at their
         // defaults.
         return makeBanner({.onChanged = std::move(onChanged)});
       },
       .makeSaleForm = [this](std::function<void()> onSaved) { return makeSaleForm(false, std::move(onSaved)); }},
      role, this);
  column->addWidget(register_);
}

// The banner is made without a parent. The view that receives it must place it in a layout, which
// then takes ownership.
ShiftBanner* SalesScreen::makeBanner(ShiftBanner::Callbacks callbacks) const {
  return new ShiftBanner(
      {.api = services_.api, .currency = services_.currency, .printer = services_.printer, .openers = openers()},
      std::move(callbacks));
}

ShiftBanner::Openers SalesScreen::openers() const {
  // The closures capture the api and the devices themselves and not this page, so a banner can
  // keep them without relying on the page.
  return {.closeShift = [&api = services_.api, printer = services_.printer](QWidget* parent, QString currency)
              -> QDialog* { return ShiftCloseModal::open(parent, std::move(currency), api, printer); },
          .history =
              [&api = services_.api, launcher = services_.urlLauncher](QWidget* parent, QString currency) {
                auto* dialog = new ShiftHistoryDialog(std::move(currency), api, launcher, parent);
                // open() returns at once and nobody keeps the pointer, so the dialog has to delete
                // itself. Otherwise each opening would leave a hidden dialog behind until its
                // parent goes.
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                dialog->open();
              }};
}

// With keepOpen the form is meant for one sale after another, as the staff counter needs; the
// register passes false. The form has no parent until the caller places it.
QWidget* SalesScreen::makeSaleForm(bool keepOpen, std::function<void()> onSaved) const {
  return new AddSaleForm(
      {.api = services_.api, .currency = &services_.currency, .audio = services_.audio, .printer = services_.printer},
      keepOpen, std::move(onSaved));
}
