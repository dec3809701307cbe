#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/customers/model/eye_data_controllers.h"
#include "screens/customers/order/floating_note.h"
#include "screens/customers/order/order_form_state.h"
#include "screens/customers/order/order_whatsapp_step.h"

class ApiService;
class WhatsAppService;
namespace plugins {
class AudioPlayer;
class UrlLauncher;
}  // namespace plugins

// The prescription order form without widgets: what it loads when it opens, the stored
// order it edits, its pairs of glasses and totals, and the save with its side postings.
// The form over it shows `state()` and the floating messages it reports, in order.
// Closing the form (close() or destroying the model) drops every answer still on its way.
class OrderFormModel final : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;
  // The vendors of a shop: {"items": [...], "total": n}; VendorService::fetchVendors.
  using VendorFetch = std::function<QCoro::Task<Json>(QString shopId, int limit, int page, QString query)>;

  // What the form is opened with, fixed for its life.
  struct Inputs {
    std::optional<Json> existingData;
    std::optional<QString> customerId;
    bool isEdit = false;
  };

  // What the outside world lends the form; each outlives it.
  struct Services {
    ApiService& api;
    WhatsAppService& whatsapp;
    VendorFetch fetchVendors;
    // What sounds the signal of a scanned item; null where the platform has no audio.
    plugins::AudioPlayer* audio = nullptr;
  };

  // How a save ended, for the form to go on with.
  struct SaveResult {
    // The order was sent or kept in the outbox; false when nothing was saved.
    bool saved = false;
    // The order record as sent, serial included: the receipt page shows it.
    Json record;
    // The chat the user is asked to open ("Send WhatsApp Message?"); none when the
    // receipt went automatically or the order has no WhatsApp number.
    std::optional<OrderWhatsappStep::Receipt> whatsappOffer;
  };

  OrderFormModel(Inputs inputs, Services services, QObject* parent = nullptr);
  ~OrderFormModel() override;

  OrderFormState& state() { return state_; }
  const OrderFormState& state() const { return state_; }
  EyeDataControllers& eyes() { return eyes_; }
  const Inputs& inputs() const { return inputs_; }
  ApiService& api() { return services_.api; }
  WhatsAppService& whatsapp() { return services_.whatsapp; }
  plugins::AudioPlayer* audio() const { return services_.audio; }

  // Starts the vendor load without waiting for it, then loads the first inventory pages,
  // the stored order's own items, recent customers and the stored order or the next serial.
  QCoro::Task<> open();
  // The form is gone: nothing that answers later changes it or reports anything.
  void close();
  bool shown() const { return !closed_; }

  // The stock items a stored order names, read by id.
  struct StoredStock {
    QList<FrameModel> frames;
    QList<LensModel> lenses;
  };

  // The first page of the frames and of the lens lines; the pickers search the rest.
  QCoro::Task<> _fetchFrames();
  QCoro::Task<> _fetchLenses();
  QCoro::Task<StoredStock> _fetchStoredStock();
  QCoro::Task<> _fetchRecentCustomers();
  QCoro::Task<> _loadVendors();
  QCoro::Task<> _loadNextSerial();

  void _loadExistingData(const Json& record);
  void _fillCustomerSpecificData(const Json& record);
  void _calculateBalance();
  void _updateTotalFromInventory();

  void _addGlassesToCurrentOrder();
  void _editPair(int index);
  void _cancelEditPair();
  void _removeGlassesFromOrder(int index);

  // Saves the order and makes its side postings; see OrderSaver.
  QCoro::Task<SaveResult> _submitForm();
  // Empties the form for the next order; the gender, payment, dates, vendor and lab
  // cost stay.
  void _resetForm();
  // Opens the offered chat; a failure is reported as a red message.
  // `launcher` is the system's link handling.
  void launchWhatsApp(plugins::UrlLauncher* launcher, const OrderWhatsappStep::Receipt& receipt);

  // Reports a floating message while the form is shown.
  void note(const FloatingNote& message);
  // The state changed; the form shows it again.
  void touch() { emit changed(); }

 signals:
  void changed();
  void floatingMessage(const FloatingNote& message);
  // After every save that sent or kept the order (the form's onSaved).
  void saved();

 private:
  // Runs `load` on the state and reports the change.
  void change(const std::function<void(OrderFormState&)>& load);

  Inputs inputs_;
  Services services_;
  OrderFormState state_;
  EyeDataControllers eyes_;
  bool closed_ = false;
};
