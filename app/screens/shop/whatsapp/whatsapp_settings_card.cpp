/*
 * Draws the WhatsApp settings from a WhatsAppCardState and turns clicks into gateway requests. The
 * state's `changed` signal leads to `rebuild`, which replaces the whole body instead of updating
 * single widgets, so the build methods simply read the state as it is at that moment. Actions that
 * alter the link end in a new load, which brings the fresh status back by the same path. Dialogs
 * open without blocking and requests answer later, so their outcomes arrive in callbacks bound to
 * the card, and these report through floating messages.
 */
#include "screens/shop/whatsapp/whatsapp_settings_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "screens/shop/whatsapp/notification_toggle_row.h"
#include "screens/shop/whatsapp/pairing_code_dialog.h"
#include "screens/shop/whatsapp/qr_code_dialog.h"
#include "screens/shop/whatsapp/template_editor_dialog.h"
#include "screens/shop/whatsapp/whatsapp_action_tile.h"
#include "screens/shop/whatsapp/test_recipient_dialog.h"
#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "screens/shop/whatsapp/whatsapp_card_state.h"
#include "screens/shop/whatsapp/whatsapp_confirm_dialog.h"
#include "services/whatsapp/whatsapp_service.h"
#include "ui/busy_spinner.h"
#include "ui/card.h"
#include "ui/floating_message.h"
#include "ui/icon_label.h"

namespace {

// The label has no parent yet; it gets one when its layout belongs to a widget. `role` and `tone`
// are dynamic properties that a style sheet can select on.
QLabel* textLabel(const QString& text, const char* role, const char* tone, bool wrap = true) {
  auto* label = new QLabel(text);
  label->setProperty("role", QString::fromLatin1(role));
  label->setProperty("tone", QString::fromLatin1(tone));
  label->setWordWrap(wrap);
  return label;
}

// Shows `dialog` over the card and deletes it once closed.
template <typename Dialog>
Dialog* present(Dialog* dialog) {
  // open() returns at once, so the dialog has to live on the heap past this call and delete
  // itself. Callers connect to its signals after this returns, which is early enough because the
  // user can act only once the event loop runs again.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace

WhatsAppSettingsCard::WhatsAppSettingsCard(WhatsAppCardServices services, QWidget* parent)
    : QWidget(parent), state_(new WhatsAppCardState(std::move(services), this)), frame_(new QVBoxLayout(this)) {
  frame_->setContentsMargins(0, 0, 0, 0);
  // Connected before the load below, so that its first `changed` is not missed.
  connect(state_, &WhatsAppCardState::changed, this, &WhatsAppSettingsCard::rebuild);
  rebuild();
  // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
  // handle, and the result comes through `changed`.
  state_->load();
}

void WhatsAppSettingsCard::rebuild() {
  // The old body may hold the very button whose click led here: refresh calls load(), which emits
  // `changed` before its first await. Deleting it directly would destroy that button inside its
  // own signal, so deletion waits for the event loop, and hide() keeps the old body from showing
  // beside the new one.
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  body_ = new Card(this);
  frame_->addWidget(body_);
  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(22, 20, 22, 22);
  layout->setSpacing(14);
  // During a load the spinner stands in for everything else, so neither an outdated status nor its
  // actions are on offer. The two stretches centre it vertically.
  if (state_->isLoading()) {
    layout->addStretch(1);
    layout->addWidget(new BusySpinner(120, 32, body_), 0, Qt::AlignCenter);
    layout->addStretch(1);
    return;
  }
  // The build methods return widgets without a parent; addWidget hands them to `body_`, so they
  // are deleted with it on the next rebuild.
  layout->addWidget(buildHeader());
  layout->addWidget(buildNoticeBanner());
  layout->addWidget(buildStatusBanner());
  layout->addWidget(buildSectionHeader(l10n::text("whatsapp_setup"), ui::Icon::Link));
  layout->addWidget(buildConnectionActions());
  layout->addWidget(buildSectionHeader(l10n::text("automated_notifications"), ui::Icon::Bolt));
  layout->addWidget(buildAutomationToggles());
  layout->addStretch(1);
}

QWidget* WhatsAppSettingsCard::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  auto* logo = new IconLabel(ui::Icon::WhatsApp, "large", "ink");
  logo->setProperty("waTone", QStringLiteral("whatsApp"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(textLabel(l10n::text("whatsapp_messaging"), "heading", "ink"));
  texts->addWidget(textLabel(l10n::text("automated_notifications_desc"), "caption", "muted"));
  // The button has an icon and no text, so the tooltip and the accessible name are what tell the
  // user its purpose.
  auto* refresh = new QPushButton(ui::icon(ui::Icon::Refresh), QString());
  refresh->setProperty("kind", QStringLiteral("ghost"));
  refresh->setToolTip(QStringLiteral("Refresh Status"));
  refresh->setAccessibleName(QStringLiteral("Refresh Status"));
  refresh->setCursor(Qt::PointingHandCursor);
  connect(refresh, &QPushButton::clicked, this, [this] { state_->load(); });
  row->addWidget(logo);
  row->addLayout(texts, 1);
  row->addWidget(refresh, 0, Qt::AlignTop);
  return header;
}

QWidget* WhatsAppSettingsCard::buildNoticeBanner() {
  auto* banner = new QFrame;
  banner->setProperty("waBox", QStringLiteral("notice"));
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(14, 12, 14, 12);
  auto* icon = new IconLabel(ui::Icon::InfoCircle, "medium", "ink");
  icon->setProperty("waTone", QStringLiteral("accent"));
  auto* texts = new QVBoxLayout;
  auto* titleRow = new QHBoxLayout;
  // Wrapping is off for the title and its badge, which share one row; the stretch after them keeps
  // the badge next to the title.
  titleRow->addWidget(textLabel(l10n::text("whatsapp_notice_title"), "label", "ink", false));
  auto* badge = textLabel(l10n::text("whatsapp_notice_badge"), "small", "onBrand", false);
  badge->setProperty("waBadge", true);
  titleRow->addWidget(badge);
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  texts->addWidget(textLabel(l10n::text("whatsapp_notice_desc"), "caption", "text"));
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  return banner;
}

QWidget* WhatsAppSettingsCard::buildStatusBanner() {
  const bool linked = state_->isConnected();
  // One tone value colours the box, the dot and the title, so the three cannot disagree about the
  // link.
  const QString tone = linked ? QStringLiteral("linked") : QStringLiteral("unlinked");
  auto* banner = new QFrame;
  banner->setObjectName(QStringLiteral("whatsappStatus"));
  banner->setProperty("waBox", tone);
  auto* row = new QHBoxLayout(banner);
  row->setContentsMargins(14, 12, 14, 12);
  auto* dot = new IconLabel(ui::Icon::Circle, "small", "ink");
  dot->setProperty("waTone", tone);
  QString detail;
  // Being linked and knowing the number are separate facts, so there are three texts: not linked,
  // linked with a number, and linked without one. A phone of "923001234567" is shown as
  // "+923001234567".
  if (!linked) {
    detail = l10n::text("link_account_prompt");
  } else if (state_->connectedPhone()) {
    // Isolated, so that the "+" stays in front of the number in right-to-left text.
    const QString number = QChar(0x2066) + QStringLiteral("+") + *state_->connectedPhone() + QChar(0x2069);
    detail = l10n::text("linked_number", {number});
  } else {
    detail = l10n::text("ready_to_send_messages");
  }
  auto* texts = new QVBoxLayout;
  auto* title = textLabel(l10n::text(linked ? "whatsapp_linked" : "whatsapp_not_linked"), "label", "ink");
  title->setObjectName(QStringLiteral("whatsappStatusTitle"));
  title->setProperty("waTone", tone);
  auto* detailLabel = textLabel(detail, "caption", "text");
  detailLabel->setObjectName(QStringLiteral("whatsappStatusDetail"));
  texts->addWidget(title);
  texts->addWidget(detailLabel);
  row->addWidget(dot, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  return banner;
}

QWidget* WhatsAppSettingsCard::buildSectionHeader(const QString& title, ui::Icon icon) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 6, 0, 0);
  auto* glyph = new IconLabel(icon, "small", "ink");
  glyph->setProperty("waTone", QStringLiteral("brand"));
  row->addWidget(glyph);
  row->addWidget(textLabel(title, "subheading", "ink", false), 1);
  return header;
}

// A linked account gets the test and unlink tiles, an unlinked one the two ways to pair. The
// status is read once here; when it changes, a rebuild replaces the tiles along with their
// connections.
QWidget* WhatsAppSettingsCard::buildConnectionActions() {
  auto* actions = new QWidget;
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  WhatsAppActionTile* first = nullptr;
  WhatsAppActionTile* second = nullptr;
  if (state_->isConnected()) {
    first = new WhatsAppActionTile(ui::Icon::Send, "accent", l10n::text("send_test_notification"),
                                   l10n::text("send_test_notification_desc"));
    second = new WhatsAppActionTile(ui::Icon::PowerOff, "unlinked", l10n::text("unlink_whatsapp_account"),
                                    l10n::text("unlink_whatsapp_account_desc"));
    connect(first, &QPushButton::clicked, this, [this] { sendTestNotification(); });
    connect(second, &QPushButton::clicked, this, &WhatsAppSettingsCard::confirmDisconnect);
  } else {
    first = new WhatsAppActionTile(ui::Icon::Phone, "linked", l10n::text("link_via_phone_code"),
                                   l10n::text("link_via_phone_code_desc"));
    second = new WhatsAppActionTile(ui::Icon::QrCode, "brand", l10n::text("scan_qr_code"),
                                    l10n::text("scan_qr_code_desc"));
    connect(first, &QPushButton::clicked, this, &WhatsAppSettingsCard::showPairingCodeDialog);
    connect(second, &QPushButton::clicked, this, [this] { showQrCodeDialog(); });
  }
  // Offered in both states, since the gateway can hold a stale session whether or not it reports
  // the account as linked.
  auto* wipe = new WhatsAppActionTile(ui::Icon::Eraser, "warning", QStringLiteral("Wipe & Reset Session"),
                                      QStringLiteral("Force clear stale backend session & pair fresh"));
  connect(wipe, &QPushButton::clicked, this, &WhatsAppSettingsCard::confirmResetSession);
  // The same stretch factor for each tile shares the width evenly.
  for (WhatsAppActionTile* tile : {first, second, wipe}) {
    row->addWidget(tile, 1);
  }
  return actions;
}

QWidget* WhatsAppSettingsCard::buildAutomationToggles() {
  auto* list = new QFrame;
  list->setProperty("waBox", QStringLiteral("list"));
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const NotificationRow& row : kNotificationRows) {
    // Only the check-up row can be run by hand; the other rows pass a null button.
    QPushButton* scan = nullptr;
    if (row.toggle == WhatsappSwitches::Switch::AutoCheckup) {
      scan = new QPushButton(ui::icon(ui::Icon::Send), l10n::text("scan_send_now"));
      scan->setProperty("kind", QStringLiteral("link"));
      scan->setCursor(Qt::PointingHandCursor);
      connect(scan, &QPushButton::clicked, this, [this] { runManualCheckupScan(); });
    }
    // The count is 0 only before the first row, so dividers stand between rows and not above the
    // first: five rows would get four.
    if (rows->count() > 0) {
      auto* divider = new QFrame;
      divider->setProperty("kind", QStringLiteral("divider"));
      rows->addWidget(divider);
    }
    auto* tile = new NotificationToggleRow(row, state_->isEnabled(row.toggle), scan);
    const WhatsappSwitches::Switch which = row.toggle;
    // Storing a switch emits no `changed`, so the body is not rebuilt while the user is working in
    // this row.
    connect(tile, &NotificationToggleRow::toggled, this, [this, which](bool on) { state_->setEnabled(which, on); });
    // The captured reference is bound to the element of kNotificationRows, not to the loop's own
    // variable, so it lasts as long as that table does.
    connect(tile, &NotificationToggleRow::editRequested, this, [this, &row] { openTemplateEditor(row); });
    rows->addWidget(tile);
  }
  return list;
}

// The card's requests run outside it: each answer reaches the card only while it lives.
void WhatsAppSettingsCard::showQrCodeDialog() {
  // The code is fetched first and the dialog opens only when the answer comes. A missing answer
  // and one that cannot be decoded both reach the dialog as an empty optional, so it has to cope
  // with having no image.
  const WhatsAppCardServices& services = state_->services();
  QCoro::connect(services.whatsapp.getQRCode(services.shopId), this, [this](const std::optional<QString>& answer) {
    auto* dialog = present(new QrCodeDialog(answer ? whatsapp_card::qrImageBytes(*answer) : std::nullopt, this));
    // Accepting does not mark the account as linked here; the reload asks the gateway for the
    // status.
    connect(dialog, &QDialog::accepted, this, [this] { state_->load(); });
  });
}

void WhatsAppSettingsCard::showPairingCodeDialog() {
  auto* dialog = present(new PairingCodeDialog(state_->services(), this));
  // The focus goes to the number field so that the user can type straight away.
  dialog->phoneField()->setFocus();
  connect(dialog, &QDialog::accepted, this, [this] { state_->load(); });
}

void WhatsAppSettingsCard::confirmDisconnect() {
  auto* dialog = present(new WhatsAppConfirmDialog(ui::Icon::ChainBroken, l10n::text("unlink_dialog_title"),
                                                   l10n::text("unlink_dialog_body"),
                                                   l10n::text("unlink_account_confirm"), this));
  // Nothing is sent to the gateway until the user accepts; cancelling leaves the link as it was.
  connect(dialog, &QDialog::accepted, this, [this] { disconnect(); });
}

// Inside this class the name hides QObject::disconnect, so a plain disconnect() means this method;
// to undo a signal connection, qualify the call with QObject.
void WhatsAppSettingsCard::disconnect() {
  const WhatsAppCardServices& services = state_->services();
  // The result is ignored because the reload follows either way and shows what the gateway now
  // reports.
  QCoro::connect(services.whatsapp.disconnect(services.shopId), this, [this](bool) { state_->load(); });
}

void WhatsAppSettingsCard::confirmResetSession() {
  auto* dialog = present(new WhatsAppConfirmDialog(
      ui::Icon::Eraser, QStringLiteral("Reset & Wipe WhatsApp Sessions?"),
      QStringLiteral("This will forcibly clear any stale backend gateway sessions and un-link WhatsApp so you can "
                     "pair fresh from scratch."),
      QStringLiteral("Wipe & Reset"), this));
  connect(dialog, &QDialog::accepted, this, [this] { wipeAndReset(); });
}

void WhatsAppSettingsCard::wipeAndReset() {
  // No load is started here, as the state's own wipe ends with one. The message therefore comes
  // after that reload, when the body already shows the new status.
  QCoro::connect(state_->wipeAndReset(), this, [this](bool wiped) { tellWipeOutcome(wiped); });
}

void WhatsAppSettingsCard::tellWipeOutcome(bool wiped) {
  // A wipe the gateway did not take leaves its stale session in place: saying it was
  // wiped would send the user to pair against it.
  if (wiped) {
    FloatingMessage::show(this, QStringLiteral("✅ Session wiped cleanly! You can now link a fresh session."),
                          FloatingMessage::Tone::Success, 4000);
  } else {
    FloatingMessage::show(this, l10n::text("whatsapp_wipe_failed"), FloatingMessage::Tone::Error, 4000);
  }
}

void WhatsAppSettingsCard::sendTestNotification() {
  // The tile exists only while the account is linked, but the method is public and can be called
  // in any state, so it checks again.
  if (!state_->isConnected()) {
    FloatingMessage::show(this, l10n::text("gateway_not_connected"), FloatingMessage::Tone::Warning);
    return;
  }
  const std::optional<QString> recipient = state_->connectedPhone();
  if (!recipient) {
    // No built-in number: a made-up one would be some stranger's phone.
    auto* dialog = present(new TestRecipientDialog(this));
    // `dialog` is still alive here: closing only schedules its deletion, and this runs directly
    // from `accepted`. Dereferencing the recipient requires that the dialog accepts only when it
    // holds a number.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { sendTestNotificationTo(*dialog->recipient()); });
    return;
  }
  sendTestNotificationTo(*recipient);
}

void WhatsAppSettingsCard::sendTestNotificationTo(QString recipient) {
  // The answer reaches the card only while it lives.
  QCoro::connect(state_->sendTestMessage(std::move(recipient)), this, [this](bool sent) { tellTestOutcome(sent); });
}

void WhatsAppSettingsCard::tellTestOutcome(bool sent) {
  if (sent) {
    FloatingMessage::show(this, QStringLiteral("✅ Test WhatsApp notification dispatched!"),
                          FloatingMessage::Tone::Success);
  } else {
    FloatingMessage::show(this, QStringLiteral("❌ Failed to send. Please check your WhatsApp connection."),
                          FloatingMessage::Tone::Error);
  }
}

void WhatsAppSettingsCard::openTemplateEditor(const NotificationRow& row) {
  // The card shows no template text, so a saved template needs a message but no reload or rebuild.
  auto* editor = present(new TemplateEditorDialog(state_->services(), row.kind, l10n::text(row.editorTitleKey), this));
  connect(editor, &TemplateEditorDialog::saved, this, [this] {
    FloatingMessage::show(this, l10n::text("template_saved_toast"), FloatingMessage::Tone::Success);
  });
}

void WhatsAppSettingsCard::runManualCheckupScan() {
  if (!state_->isConnected()) {
    FloatingMessage::show(this, l10n::text("gateway_not_connected"), FloatingMessage::Tone::Error);
    return;
  }
  // Held by QPointer because the message can be gone before the gateway answers; the pointer then
  // reads as null instead of dangling.
  QPointer<FloatingMessage> progress = FloatingMessage::queue(this, l10n::text("scanning_checkups"),
                                                              FloatingMessage::Tone::Plain, ui::Icon::Refresh, 5000);
  QCoro::connect(state_->runCheckupReminders(), this,
                 [this, progress](const whatsapp_card::ReminderReport& report) { tellReminderRun(report, progress); });
}

void WhatsAppSettingsCard::tellReminderRun(const whatsapp_card::ReminderReport& report,
                                           QPointer<FloatingMessage> progress) {
  // The progress message is taken down before the outcome is shown, so the two do not appear
  // together. hide() acts at once, while the deletion waits for the event loop.
  if (progress) {
    progress->hide();
    progress->deleteLater();
  }
  // A run that sent 3 reminders to 5 eligible customers passes "3" and "5", in that order, to the
  // translated text. A failed run whose answer gave no reason reads "Scan Failed: Unknown error".
  if (report.succeeded) {
    FloatingMessage::show(
        this,
        l10n::text("checkup_reminders_sent", {QString::number(report.sent), QString::number(report.eligible)}),
        FloatingMessage::Tone::Success);
  } else {
    FloatingMessage::show(this, QStringLiteral("Scan Failed: ") + report.failure, FloatingMessage::Tone::Error);
  }
}
