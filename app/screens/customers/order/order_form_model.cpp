/*
 * Loads what the order form needs, holds its state, and hands the work on pairs, totals, stored
 * orders, saving and reset to helper classes. open() starts the reads side by side, waits for
 * them, merges the stored order's own stock items, and then fills in that order or asks for the
 * next serial. The coroutines that write the state hold a QPointer to the model and test it
 * together with shown() after their wait, before they touch a member. change() runs an edit on the
 * state and then emits changed, so the view follows it.
 */
#include "screens/customers/order/order_form_model.h"

#include <QDebug>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "screens/customers/order/lookups/frame_lookup.h"
#include "screens/customers/order/lookups/lens_lookup.h"
#include "screens/customers/order/lookups/stock_item_reads.h"
#include "screens/customers/order/order_loader.h"
#include "screens/customers/order/order_pairs.h"
#include "screens/customers/order/order_reset.h"
#include "screens/customers/order/order_saver.h"
#include "screens/customers/order/order_serials.h"
#include "screens/customers/order/order_totals.h"
#include "services/http/api_service.h"
#include "services/whatsapp/launch_whatsapp.h"

namespace {

using Json = OrderFormModel::Json;

std::optional<QString> shopId() { return SettingsStore::instance().get(keys::shopId); }

// The rows of an inventory answer: the body when it is a list, else its "data".
Json rowsOf(const ApiResult& result) {
  const Json& body = result.value().body;
  const Json& rows = body.is_array() ? body : json_values::member(body, "data");
  // An answer of any other shape counts as an empty list, so the callers can loop over the result
  // directly.
  return rows.is_array() ? rows : Json::array();
}

// The first page of an inventory list, in the order the stock was added.
Json firstPage(int limit) {
  return Json{{"user_id", shopId().value_or(QString()).toStdString()}, {"page", "1"}, {"limit", std::to_string(limit)}};
}

}  // namespace

OrderFormModel::OrderFormModel(Inputs inputs, Services services, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      services_(std::move(services)),
      state_(OrderFormState::startingAt(QDateTime::currentDateTime())) {}

OrderFormModel::~OrderFormModel() = default;

QCoro::Task<> OrderFormModel::open() {
  QPointer<OrderFormModel> self(this);
  _loadVendors();  // beside the rest, not waited for
  // QCoro tasks start running when they are created, so these four loads are under way together
  // and the awaits below only collect them. Awaiting each call directly would run them one after
  // another.
  QCoro::Task<> frames = _fetchFrames();
  QCoro::Task<> lenses = _fetchLenses();
  QCoro::Task<StoredStock> stored = _fetchStoredStock();
  QCoro::Task<> recent = _fetchRecentCustomers();
  co_await std::move(frames);
  co_await std::move(lenses);
  const StoredStock stock = co_await std::move(stored);
  co_await std::move(recent);
  // The model may have been destroyed during the waits, so self is tested before any member is
  // used.
  if (!self || !self->shown()) {
    co_return;
  }
  // After the first pages, which keep their own order at the head of the pickers' lists.
  change([&stock](OrderFormState& state) {
    // The page loads replace the whole lists, so items added before they finished would be lost.
    // An item already on the first page is not added a second time.
    for (const FrameModel& frame : stock.frames) {
      state.knowFrame(frame);
    }
    for (const LensModel& lens : stock.lenses) {
      state.knowLens(lens);
    }
  });
  if (!inputs_.isEdit || !inputs_.existingData) {
    // Cleared before the request, so that no earlier number stays when the request brings none.
    state_._serial.reset();
    QCoro::Task<> peeking = _loadNextSerial();
    co_await std::move(peeking);
  } else {
    // Runs after the stock is merged, because the stored frame and lenses are looked up in the
    // state's lists.
    _loadExistingData(*inputs_.existingData);
  }
  // Asking for the serial was another wait, so the model is tested again.
  if (self && self->shown()) {
    change([](OrderFormState& state) { state._isInitialized = true; });
  }
}

// Requests on their way are not cancelled: their coroutines resume, find shown() false and leave
// the state alone.
void OrderFormModel::close() { closed_ = true; }

QCoro::Task<> OrderFormModel::_fetchFrames() {
  QPointer<OrderFormModel> self(this);
  QCoro::Task<ApiResult> asking =
      services_.api.get(QStringLiteral("/api/inventory/frames"), firstPage(FrameLookup::kSuggestions));
  const ApiResult result = co_await asking;
  // A failed load is only logged. open() goes on with the rest, and the frame list stays as it
  // was.
  if (!result.ok()) {
    qDebug().noquote() << "❌ Error loading frames: " + result.error().message;
    co_return;
  }
  if (!self || !self->shown()) {
    co_return;
  }
  QList<FrameModel> frames;
  for (const Json& row : rowsOf(result)) {
    const RecordRead<FrameModel> frame = FrameModel::fromJson(row);
    // One unreadable row gives up the whole page: the rows read so far are dropped and the state
    // keeps its old list.
    if (!frame.ok()) {
      qDebug().noquote() << "❌ Error loading frames: " + frame.error();
      co_return;
    }
    frames.append(frame.value());
  }
  change([&frames](OrderFormState& state) { state._inventoryFrames = std::move(frames); });
}

QCoro::Task<> OrderFormModel::_fetchLenses() {
  QPointer<OrderFormModel> self(this);
  QCoro::Task<ApiResult> asking =
      services_.api.get(QStringLiteral("/api/inventory/lens"), firstPage(LensLookup::kListed));
  const ApiResult result = co_await asking;
  if (!result.ok()) {
    qDebug().noquote() << "❌ Error loading lenses: " + result.error().message;
    co_return;
  }
  if (!self || !self->shown()) {
    co_return;
  }
  QList<LensModel> lenses;
  for (const Json& row : rowsOf(result)) {
    const RecordRead<LensModel> lens =
        LensModel::fromJson(row, json_values::optionalText(json_values::member(row, "id")));
    // As with the frames, a single unreadable row leaves the whole lens list unchanged.
    if (!lens.ok()) {
      qDebug().noquote() << "❌ Error loading lenses: " + lens.error();
      co_return;
    }
    lenses.append(lens.value());
  }
  change([&lenses](OrderFormState& state) { state._inventoryLenses = std::move(lenses); });
}

QCoro::Task<OrderFormModel::StoredStock> OrderFormModel::_fetchStoredStock() {
  StoredStock stock;
  // A new order names no stock yet, so the result is empty and no request is made.
  if (!inputs_.isEdit || !inputs_.existingData) {
    co_return stock;
  }
  OrderLoader::StockIds ids = OrderLoader::stockIds(*inputs_.existingData);
  // Both reads are started before the first wait and no member is used after it, so this coroutine
  // needs no QPointer of its own.
  ApiService& api = services_.api;
  QCoro::Task<QList<FrameModel>> frames = StockItemReads::frames(api, std::move(ids.frames));
  QCoro::Task<QList<LensModel>> lenses = StockItemReads::lenses(api, std::move(ids.lenses));
  stock.frames = co_await std::move(frames);
  stock.lenses = co_await std::move(lenses);
  co_return stock;
}

QCoro::Task<> OrderFormModel::_fetchRecentCustomers() {
  QPointer<OrderFormModel> self(this);
  QCoro::Task<QList<Json>> asking = CustomerFormHelpers::searchCustomers(services_.api, QString());
  QList<Json> recent = co_await asking;
  if (self && self->shown()) {
    change([&recent](OrderFormState& state) { state._recentCustomers = std::move(recent); });
  }
}

QCoro::Task<> OrderFormModel::_loadVendors() {
  QPointer<OrderFormModel> self(this);
  const std::optional<QString> shop = shopId();
  // Without a shop id or a fetch function the vendor list stays as it is.
  if (!shop || !services_.fetchVendors) {
    co_return;
  }
  // Asks for one page of up to 1000 vendors with no query.
  QCoro::Task<Json> asking = services_.fetchVendors(*shop, 1000, 1, QString());
  const Json answer = co_await asking;
  if (!self || !self->shown()) {
    co_return;
  }
  const Json& items = json_values::member(answer, "items");
  QList<Json> vendors;
  // An answer without an "items" list empties the vendors instead of failing.
  for (const Json& vendor : items.is_array() ? items : Json::array()) {
    vendors.append(vendor);
  }
  change([&vendors](OrderFormState& state) { state._vendors = std::move(vendors); });
}

QCoro::Task<> OrderFormModel::_loadNextSerial() {
  QPointer<OrderFormModel> self(this);
  const std::optional<QString> shop = shopId();
  // Without a shop there is nothing to ask for, and the serial stays as open() left it.
  if (!shop) {
    co_return;
  }
  QCoro::Task<std::optional<QString>> peeking = OrderSerials::peek(services_.api, *shop);
  const std::optional<QString> serial = co_await peeking;
  // Without an answer the form shows no number rather than one it does not hold.
  if (self && self->shown()) {
    change([&serial](OrderFormState& state) { state._serial = serial; });
  }
}

void OrderFormModel::_loadExistingData(const Json& record) {
  // The prescription texts lie outside the state, so they are passed beside it; changed goes out
  // once, after both are filled.
  change([&](OrderFormState& state) { OrderLoader::_loadExistingData(state, eyes_, record, inputs_.isEdit); });
}

void OrderFormModel::_fillCustomerSpecificData(const Json& record) {
  change([&](OrderFormState& state) { OrderLoader::_fillCustomerSpecificData(state, eyes_, record); });
}

void OrderFormModel::_calculateBalance() { change(&OrderTotals::_calculateBalance); }

void OrderFormModel::_updateTotalFromInventory() { change(&OrderTotals::_updateTotalFromInventory); }

void OrderFormModel::_addGlassesToCurrentOrder() {
  FloatingNote message;
  // The message is carried out of the edit so that changed is emitted before the floating message.
  change([&message](OrderFormState& state) { message = OrderPairs::_addGlassesToCurrentOrder(state); });
  note(message);
}

void OrderFormModel::_editPair(int index) {
  change([index](OrderFormState& state) { OrderPairs::_editPair(state, index); });
}

void OrderFormModel::_cancelEditPair() { change(&OrderPairs::_cancelEditPair); }

void OrderFormModel::_removeGlassesFromOrder(int index) {
  change([index](OrderFormState& state) { OrderPairs::_removeGlassesFromOrder(state, index); });
}

QCoro::Task<OrderFormModel::SaveResult> OrderFormModel::_submitForm() { return OrderSaver::submit(this); }

void OrderFormModel::_resetForm() {
  change([this](OrderFormState& state) { OrderReset::apply(state, eyes_); });
}

void OrderFormModel::launchWhatsApp(plugins::UrlLauncher* launcher, const OrderWhatsappStep::Receipt& receipt) {
  // The leading :: picks the free function; without it the name would resolve to this member.
  const WhatsappLaunch outcome = ::launchWhatsApp(launcher, receipt.number, receipt.text);
  // An invalid number has its own wording; the other failures share the second message.
  if (outcome == WhatsappLaunch::InvalidNumber) {
    note({launchWhatsAppErrorText(outcome), FloatingNote::Tone::Red});
  } else if (outcome != WhatsappLaunch::Opened) {
    note({QStringLiteral("Could not open WhatsApp. Make sure it is installed."), FloatingNote::Tone::Red});
  }
}

void OrderFormModel::note(const FloatingNote& message) {
  // After close() a message is dropped, so late work cannot report into a form that is gone.
  if (shown()) {
    emit floatingMessage(message);
  }
}

// Does not look at shown() itself, so a coroutine must test that first. The edit runs before this
// returns, which lets callers capture locals by reference and move them into the state.
void OrderFormModel::change(const std::function<void(OrderFormState&)>& load) {
  load(state_);
  emit changed();
}
