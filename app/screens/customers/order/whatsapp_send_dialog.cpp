/*
 * Asks one question and reports one of two answers through a callback. Both buttons run the same
 * closure, which closes the dialog and then passes the choice on. The buttons have to exist before
 * the dialog that takes them, so they reach it through a shared pointer filled at the end.
 */
#include "screens/customers/order/whatsapp_send_dialog.h"

#include <QLabel>

#include "l10n/left_to_right.h"
#include "screens/customers/order/order_whatsapp_step.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

AppDialog* WhatsappSendDialog::create(const QString& number, std::function<void(Choice)> onChoice, QWidget* parent) {
  auto* question = new QLabel(OrderWhatsappStep::questionText(l10n::leftToRight(number)));
  question->setWordWrap(true);
  // The pointer lets the actions close the dialog that holds them.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  // The shared pointer is still null here and is set once the dialog is built. As a QPointer it
  // turns null again if the dialog is destroyed, and the choice is then reported without closing
  // anything.
  const auto choose = [dialog, onChoice](Choice choice) {
    if (*dialog) {
      (*dialog)->accept();
    }
    onChoice(choice);
  };
  KitButton* skip = AppButtons::secondary(skipLabel(), [choose] { choose(Choice::Skip); });
  KitButton* send = AppButtons::primary(sendLabel(), [choose] { choose(Choice::Send); },
                                        {.color = ui::colors::whatsApp, .icon = ui::Icon::Send});
  // The title is the system's own English text; held left to right, its "?" stays at its end in Arabic too.
  auto* created = new AppDialog({.title = l10n::leftToRight(title()),
                                 .icon = ui::Icon::WhatsApp,
                                 .color = ui::colors::whatsApp,
                                 .child = question,
                                 .actions = {skip, send},
                                 .maxWidth = 440},
                                parent);
  // With closing switched off and its button hidden, the caller can count on an answer from one of
  // the two actions.
  created->setClosable(false);
  created->closeButton()->hide();
  *dialog = created;
  return created;
}

QString WhatsappSendDialog::title() { return QStringLiteral("Send WhatsApp Message?"); }

QString WhatsappSendDialog::skipLabel() { return QStringLiteral("Skip & Print Receipt"); }

QString WhatsappSendDialog::sendLabel() { return QStringLiteral("Send & Print Receipt"); }
