/*
 * Runs the card's gateway calls as coroutines and keeps what they answer, so that a view can
 * redraw itself on `changed`. A load fetches the templates, then the status, and fills the fields
 * only at the end; a wipe finishes with that same load. The object may be destroyed while a call
 * is awaited, so `load` and `wipeAndReset` watch it through a QPointer and touch members after
 * their gateway calls only if it still lives.
 */
#include "screens/shop/whatsapp/whatsapp_card_state.h"

#include <QPointer>

#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "services/whatsapp/whatsapp_message.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_template_store.h"

namespace {

// The values double as indexes into `switches_`, so each must lie between 0 and 4.
constexpr WhatsappSwitches::Switch kSwitches[] = {
    WhatsappSwitches::Switch::AutoReceipt, WhatsappSwitches::Switch::AutoReady,
    WhatsappSwitches::Switch::AutoCompletion, WhatsappSwitches::Switch::AutoRepair,
    WhatsappSwitches::Switch::AutoCheckup};

}  // namespace

WhatsAppCardState::WhatsAppCardState(WhatsAppCardServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

bool WhatsAppCardState::isEnabled(Switch which) const { return switches_[static_cast<int>(which)]; }

void WhatsAppCardState::setEnabled(Switch which, bool enabled) {
  switches_[static_cast<int>(which)] = enabled;
  WhatsappSwitches::setEnabled(which, enabled);
}

void WhatsAppCardState::setLoading(bool loading) {
  loading_ = loading;
  emit changed();
}

QCoro::Task<> WhatsAppCardState::load() {
  const QPointer<WhatsAppCardState> self(this);
  setLoading(true);
  WhatsAppService& whatsapp = services_.whatsapp;
  // Copied before the first await, because `services_` goes away with the object while later calls
  // still need the id.
  const QString shopId = services_.shopId;
  auto templates = whatsapp.fetchCloudTemplates(shopId);
  co_await std::move(templates);
  auto status = whatsapp.getStatus(shopId);
  const WhatsAppService::Json answer = co_await std::move(status);
  const bool linked = whatsapp_card::isLinked(answer);
  // The gateway's answer is recorded even when the card has gone meanwhile.
  WhatsAppService::updateGatewayLinkedLocal(linked);
  if (!self) {
    co_return;
  }
  for (const Switch which : kSwitches) {
    switches_[static_cast<int>(which)] = WhatsappSwitches::isEnabled(which);
  }
  // The fields are set before setLoading(false), whose `changed` makes listeners read them at
  // once.
  connected_ = linked;
  phone_ = whatsapp_card::connectedPhone(answer);
  setLoading(false);
}

QCoro::Task<bool> WhatsAppCardState::wipeAndReset() {
  const QPointer<WhatsAppCardState> self(this);
  setLoading(true);
  WhatsAppService& whatsapp = services_.whatsapp;
  const QString shopId = services_.shopId;
  auto wipe = whatsapp.wipeSessions(shopId);
  const bool wiped = co_await std::move(wipe);
  // The disconnect is sent whatever the wipe answered. Its own result is dropped, so a refused
  // wipe is still returned as false.
  auto disconnect = whatsapp.disconnect(shopId);
  co_await std::move(disconnect);
  if (!self) {
    co_return wiped;
  }
  auto reload = load();
  co_await std::move(reload);
  co_return wiped;
}

// `recipient` is taken by value so that the coroutine owns it; a reference could dangle once the
// caller's string is gone.
QCoro::Task<bool> WhatsAppCardState::sendTestMessage(QString recipient) {
  WhatsappMessage::Values sample;
  sample.customerName = QStringLiteral("Test Customer");
  sample.deliveryDate = QStringLiteral("2026-08-01");
  sample.serial = QStringLiteral("0492");
  sample.shopName = QStringLiteral("Zelvano Zoduza");
  // The amounts agree with each other, 2000 paid plus 3000 due making 5000, so the sample receipt
  // adds up.
  sample.advance = 2000;
  sample.balance = 3000;
  sample.total = 5000;
  const QString text =
      WhatsappMessage::format(WhatsappTemplateStore::load(WhatsappTemplateStore::Kind::OrderReceipt), sample);
  auto send = services_.whatsapp.sendMessage(text, recipient, services_.shopId);
  co_return co_await std::move(send);
}

QCoro::Task<whatsapp_card::ReminderReport> WhatsAppCardState::runCheckupReminders() {
  auto run = services_.whatsapp.triggerCheckupReminders(services_.shopId);
  const WhatsAppService::Json answer = co_await std::move(run);
  co_return whatsapp_card::reminderReport(answer);
}
