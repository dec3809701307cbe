/*
 * Carries out what the user asks for on the register's rows. Viewing and editing go to callbacks
 * supplied with the services, status changes and reminders to RegisterFlow, deletions to
 * RegisterDeletion, and chats and calls to the URL launcher. Flow and deletion report back through
 * notice signals, which one handler shows on the screen. Their work can outlast a click, so late
 * notices and questions first check that the screen is still there.
 */
#include "screens/customers/register/actions/register_actions.h"

#include <QWidget>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/register/actions/customer_notice.h"
#include "screens/customers/register/actions/register_flow.h"
#include "screens/customers/register/actions/register_notice_view.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/due_today/due_today.h"
#include "screens/customers/register/export/export_customer_helper.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "services/whatsapp/whatsapp_service.h"
#include "widgets/confirm_delete_dialog.h"

// A WhatsAppService is created only when none is supplied, and the flow is then given whichever of
// the two exists. The flow and the deletion get this object as their parent, which ties their
// lives to it.
RegisterActions::RegisterActions(RegisterServices services, CustomerRegisterModel& model, QWidget* screen)
    : QObject(screen),
      services_(services),
      model_(model),
      screen_(screen),
      ownWhatsapp_(services.whatsapp ? nullptr : std::make_unique<WhatsAppService>()) {
  WhatsAppService& whatsapp = services.whatsapp ? *services.whatsapp : *ownWhatsapp_;
  flow_ = new RegisterFlow({services.api, whatsapp, services.urlLauncher}, model, this);
  // The deletion asks its questions through this callback, so the choice of dialog stays in
  // confirm().
  deletion_ = new RegisterDeletion(
      services.api, model,
      [this](RegisterDeletion::Question question, QString title, QString text) {
        return confirm(question, std::move(title), std::move(text));
      },
      this);
  const auto show = [this](const RegisterNotice& notice) {
    if (screen_) {
      showRegisterNotice(screen_, notice);
    }
  };
  connect(flow_, &RegisterFlow::notice, this, show);
  connect(deletion_, &RegisterDeletion::notice, this, show);
}

RegisterActions::~RegisterActions() = default;

void RegisterActions::viewCustomer(const CustomerItem& row) {
  // A view has nothing to show without the raw record, so the user is told instead of getting an
  // empty page.
  if (!row.raw || row.raw->empty()) {
    showRegisterNotice(screen_, {QStringLiteral("Customer data is incomplete"), RegisterNotice::Tone::Plain, 4000});
    return;
  }
  const QString type = row.type.toLower();
  // The type must be exactly "prescriptions" or "repairing" once lowercased. Any other gives an
  // empty function, which the check below skips. The reference may bind to a temporary here, whose
  // life it extends to the end of the method.
  const RegisterScreens::View& view = type == QLatin1String("prescriptions") ? services_.screens.viewOrder
                                      : type == QLatin1String("repairing")  ? services_.screens.viewRepair
                                                                            : RegisterScreens::View{};
  if (view) {
    view(screen_, row);
  }
}

void RegisterActions::editCustomer(const CustomerItem& row) {
  const QString type = row.type.toLower();
  const RegisterScreens::Edit& edit = type == QLatin1String("prescriptions") ? services_.screens.editOrder
                                      : type == QLatin1String("repairing")  ? services_.screens.editRepair
                                                                            : RegisterScreens::Edit{};
  if (!edit) {
    return;
  }
  // The editor may report back after this object or the screen has gone, so the callback holds a
  // guarded pointer and checks both. The list is fetched again only after a save; a cancelled edit
  // leaves it as it is.
  const QPointer<RegisterActions> self(this);
  edit(screen_, row, [self](bool saved) {
    if (self && self->screen_ && saved) {
      self->model_.fetchCustomers();
    }
  });
}

void RegisterActions::deleteCustomer(const CustomerItem& row) {
  // The coroutine starts at the call and runs on after this local task is destroyed, so the method
  // returns without waiting. Its outcome reaches the user through the notice signal. The other
  // actions that start a task return in the same way.
  QCoro::Task<> deleting = deletion_->deleteCustomer(row);
}

void RegisterActions::deleteSelectedCustomers() {
  QCoro::Task<> deleting = deletion_->deleteSelectedCustomers();
}

void RegisterActions::exportToExcel() {
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  // The export is made for a shop, so without a stored shop id nothing is started.
  if (!userId || userId->isEmpty()) {
    return;
  }
  // Takes over the register's current filters and sorting, so that the exported rows correspond to
  // the list the user is looking at.
  CustomerExport::Request request{.filters = model_.filters(),
                                  .sortColumn = model_.sortColumn(),
                                  .sortAscending = model_.sortAscending(),
                                  .userId = *userId};
  QCoro::Task<> exporting =
      ExportCustomerHelper::exportToExcel(screen_, std::move(request), {services_.api, services_.fileDialogs});
}

// Says nothing when the chat opened; any other result is turned into its error text and shown.
void RegisterActions::openChat(const QString& phone, const QString& text) {
  const WhatsappLaunch launched = launchWhatsApp(services_.urlLauncher, phone, text);
  if (launched != WhatsappLaunch::Opened && screen_) {
    showRegisterNotice(screen_, {launchWhatsAppErrorText(launched), RegisterNotice::Tone::Error});
  }
}

// The empty text opens the chat without a prepared message.
void RegisterActions::openWhatsApp(const CustomerItem& row) { openChat(CustomerNotice::phoneOf(row), QString()); }

void RegisterActions::changeStatus(const CustomerItem& row, const QString& status) {
  QCoro::Task<> changing = flow_->changeStatus(row, status);
}

void RegisterActions::sendPickupReminder(const CustomerItem& row) {
  QCoro::Task<> reminding = flow_->sendPickupReminder(row);
}

void RegisterActions::callCustomer(const CustomerItem& row) {
  makePhoneCall(services_.urlLauncher, CustomerNotice::phoneOf(row));
}

// The stored shop name and currency take precedence; the arguments are used only where a setting
// is missing.
void RegisterActions::sendDeliveryNotice(const CustomerItem& row, const QString& shopName, const QString& currency) {
  const SettingsStore& settings = SettingsStore::instance();
  openChat(CustomerNotice::phoneOf(row),
           DueToday::noticeText(row, settings.get(keys::shopNameTwin).value_or(shopName),
                                settings.get(keys::currency).value_or(currency)));
}

// Without a screen the answer is no, so a deletion does not go ahead unasked. The texts are taken
// by value because the coroutine must own them while it waits for the user.
QCoro::Task<bool> RegisterActions::confirm(RegisterDeletion::Question question, QString title, QString text) {
  if (!screen_) {
    co_return false;
  }
  // Deleting several selected rows gets the warning sign, other deletions the bin.
  const ui::Icon icon = question == RegisterDeletion::Question::SelectedRows ? ui::Icon::Warning : ui::Icon::Trash;
  QCoro::Task<bool> asking = ConfirmDeleteDialog::ask(screen_, {.title = std::move(title), .text = std::move(text), .icon = icon});
  co_return co_await std::move(asking);
}
