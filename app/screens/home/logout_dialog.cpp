/*
 * Builds the confirmation dialog and ties its emphasised button to the logout flow. The call
 * returns once the dialog is open; the answer arrives later through the button actions.
 */
#include "screens/home/logout_dialog.h"

#include <memory>

#include <QLabel>
#include <QPointer>

#include "l10n/localizer.h"
#include "screens/home/logout_flow.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

void LogoutDialog::ask(QWidget* parent, plugins::FirebaseAuth& auth, SessionCredentials& credentials) {
  auto* message = new QLabel(l10n::text("logout_confirm_msg"));
  message->setWordWrap(true);
  message->setProperty("role", QStringLiteral("reading"));
  message->setProperty("tone", QStringLiteral("text"));
  // The buttons must exist before the dialog that takes them, so their actions share this slot,
  // which is filled once the dialog is made. The QPointer inside turns null if the dialog is
  // destroyed.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] {
    if (*dialog) {
      (*dialog)->reject();
    }
  });
  KitButton* wipe = AppButtons::danger(
      l10n::text("wipe_session_logout"),
      [dialog, &auth, &credentials] {
        if (*dialog) {
          (*dialog)->accept();
        }
        // The dialog is closed first, then the flow starts. Both services are held by reference
        // and must outlive the dialog.
        LogoutFlow::start(auth, credentials);
      },
      ui::Icon::PowerOff);
  wipe->setObjectName(QStringLiteral("wipeSessionLogout"));
  *dialog = new AppDialog({.title = l10n::text("secure_sign_out"),
                           .icon = ui::Icon::SignOut,
                           .color = ui::colors::danger,
                           .child = message,
                           .actions = {cancel, wipe},
                           .maxWidth = 460},
                          parent);
  (*dialog)->setObjectName(QStringLiteral("logoutDialog"));
  (*dialog)->open();
}
