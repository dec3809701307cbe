#pragma once

#include <QPointer>
#include <QWidget>

#include "screens/shop/whatsapp/notification_rows.h"
#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "screens/shop/whatsapp/whatsapp_card_services.h"

class FloatingMessage;
class QVBoxLayout;
class WhatsAppCardState;

// The WhatsApp tab of My Shop: whether the shop's WhatsApp account is linked to the
// gateway and to which number, linking it by QR code or pairing code, unlinking, wiping
// a stale session, and the five automatic notifications with their templates. It loads
// when it is created; the tab creates it anew on every visit.
class WhatsAppSettingsCard final : public QWidget {
  Q_OBJECT

 public:
  explicit WhatsAppSettingsCard(WhatsAppCardServices services, QWidget* parent = nullptr);

  WhatsAppCardState& state() const { return *state_; }

  void showQrCodeDialog();
  void showPairingCodeDialog();
  void confirmDisconnect();
  void confirmResetSession();
  void sendTestNotification();
  void openTemplateEditor(const NotificationRow& row);
  void runManualCheckupScan();

 private:
  void sendTestNotificationTo(QString recipient);
  void tellTestOutcome(bool sent);
  void rebuild();
  QWidget* buildHeader();
  QWidget* buildNoticeBanner();
  QWidget* buildStatusBanner();
  QWidget* buildSectionHeader(const QString& title, ui::Icon icon);
  QWidget* buildConnectionActions();
  QWidget* buildAutomationToggles();
  void disconnect();
  void wipeAndReset();
  void tellWipeOutcome(bool wiped);
  void tellReminderRun(const whatsapp_card::ReminderReport& report, QPointer<FloatingMessage> progress);

  WhatsAppCardState* state_;
  QWidget* body_ = nullptr;
  QVBoxLayout* frame_;
};
