#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "screens/shop/whatsapp/whatsapp_card_services.h"
#include "services/whatsapp/whatsapp_switches.h"

// What the WhatsApp card shows, without its widgets: whether it is loading, whether the
// gateway reports the shop's account linked and to which number, and the five switches.
// Every change but a switch's (whose row shows it itself) is announced by `changed`.
class WhatsAppCardState final : public QObject {
  Q_OBJECT

 public:
  using Switch = WhatsappSwitches::Switch;

  explicit WhatsAppCardState(WhatsAppCardServices services, QObject* parent = nullptr);

  const WhatsAppCardServices& services() const { return services_; }
  bool isLoading() const { return loading_; }
  bool isConnected() const { return connected_; }
  const std::optional<QString>& connectedPhone() const { return phone_; }
  bool isEnabled(Switch which) const;

  // Copies the gateway's templates here, reads the switches and asks for the status.
  // Two loads may overlap; the later to finish decides.
  QCoro::Task<> load();
  // Stores the switch; a failed store stays on screen until the next load.
  void setEnabled(Switch which, bool enabled);
  // Forgets the session's templates, makes the gateway drop its session (twice, so that
  // a stale one goes too) and loads again. Whether the gateway accepted the wipe.
  QCoro::Task<bool> wipeAndReset();
  // The order receipt filled with a sample order, sent to `recipient` (the linked number,
  // or one the user typed when the gateway gave none). Whether the gateway sent it.
  QCoro::Task<bool> sendTestMessage(QString recipient);
  // Asks the gateway to send the check-up reminders that are due now.
  QCoro::Task<whatsapp_card::ReminderReport> runCheckupReminders();

 signals:
  void changed();

 private:
  void setLoading(bool loading);

  WhatsAppCardServices services_;
  bool loading_ = true;
  bool connected_ = false;
  std::optional<QString> phone_;
  bool switches_[5] = {true, true, true, true, true};
};
