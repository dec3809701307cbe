/*
 * Submits orders through OrderFormModel against a local backend and checks the requests it
 * received, the notes shown to the user and the entries left in the offline queue. One
 * SignedInOwner and one WhatsAppService serve the whole run; init resets the backend before each
 * test and creates the lab whose id newModel puts into the form. A test sets up its conditions
 * first, by linking a phone, injecting replies or switching the network off, and then waits for
 * _submitForm. The entry point at the end sets up private user folders before the application
 * object.
 */
#include <memory>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "http_test_client.h"
#include "l10n/localizer.h"
#include "order_fixtures.h"
#include "private_user_folders.h"
#include "screens/customers/order/order_form_model.h"
#include "services/http/api_service.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_switches.h"
#include "signed_in_owner.h"
#include "test_entries.h"

using namespace order_fixtures;
using Tone = FloatingNote::Tone;

namespace {


// "METHOD path" of each request, without the query.
QStringList requestLines(const Json& requests, const QStringList& ignored = {}) {
  QStringList lines;
  // The query is cut off before the path is compared, so ignored entries are given without one.
  // They match whole paths whatever the method: ignoring /api/vendors leaves /api/vendors/ledger
  // in the list.
  for (const Json& request : requests) {
    const QString path = QString::fromStdString(request.at("path").get<std::string>()).section(QLatin1Char('?'), 0, 0);
    if (!ignored.contains(path)) {
      lines << QString::fromStdString(request.at("method").get<std::string>()) + QLatin1Char(' ') + path;
    }
  }
  return lines;
}

}  // namespace

// The save of an order against the local backend and its WhatsApp gateway: the requests
// in their order, the outbox without a network, a refused order, and the serials.
class OrderSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Signal spies keep arguments as QVariant, so the note type is registered before the first spy
    // is created.
    qRegisterMetaType<FloatingNote>();
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    owner_ = std::make_unique<SignedInOwner>();
    whatsapp_ = std::make_unique<WhatsAppService>();
  }

  void init() {
    owner_->reset();
    // The reset clears what an earlier test stored, the lab included, so the lab has to be created
    // after it and gets its id anew.
    QCOMPARE(control("POST", QStringLiteral("/__test/reset")).status, 200);
    // The lab the orders are sent out to, so that their ledger entries are taken.
    const HttpReply lab =
        owner_->send("POST", QStringLiteral("/api/vendors"), Json{{"user_id", "shop-1"}, {"name", "City Lab"}});
    QCOMPARE(lab.status, 201);
    labId_ = QString::fromStdString(lab.json().at("id").get<std::string>());
  }

  void cleanupTestCase() {
    // The service is released before the owner, the reverse of the order in which they were made.
    whatsapp_.reset();
    owner_.reset();
  }

  void shouldSendANewOrderAndItsSidePostingsInOrder() {
    linkPhone();
    auto model = newModel();
    QSignalSpy notes(model.get(), &OrderFormModel::floatingMessage);
    const OrderFormModel::SaveResult result = QCoro::waitFor(model->_submitForm());

    QVERIFY(result.saved);
    QVERIFY(!result.whatsappOffer);
    // The ignored paths belong to the set-up in init and linkPhone. What remains is the save
    // itself: a serial is taken, the order goes first, its ledger entry and sale follow, and the
    // receipt comes last, after the next serial has been looked up.
    QCOMPARE(requestLines(owner_->backend.receivedRequests(),
                          {QStringLiteral("/__test/whatsapp/phone"), QStringLiteral("/api/whatsapp/qr/shop-1"),
                           QStringLiteral("/api/vendors")}),
             QStringList({"GET /api/serial/next", "POST /api/prescriptions",
                          "POST /api/vendors/ledger", "POST /api/sales", "GET /api/serial/peek",
                          "GET /api/whatsapp/status/shop-1", "POST /api/whatsapp/send"}));
    QCOMPARE(messages(notes), QList<FloatingNote>({{QStringLiteral("Customer added successfully!"), Tone::Green},
                                                   {QStringLiteral("✅ WhatsApp receipt sent automatically to "
                                                                   "+923001234567!"),
                                                    Tone::Green}}));
    // The order, the ledger entry and the sale carry three different idempotency keys. A shared
    // key would shrink the set and could make the backend take one posting for a repeat of
    // another.
    QCOMPARE(writeKeys(owner_->backend.receivedRequests()).size(), 3);
    // A successful save clears the form, so the saved order is read from the result and not from
    // the state.
    QVERIFY(model->state()._nameController.isEmpty());  // ready for the next order
    QCOMPARE(QString::fromStdString(result.record.at("serial").get<std::string>()).isEmpty(), false);
  }

  void shouldKeepTheOrderAndItsSidePostingsWithoutANetwork() {
    owner_->network->online = false;
    auto model = newModel();
    QSignalSpy notes(model.get(), &OrderFormModel::floatingMessage);
    const OrderFormModel::SaveResult result = QCoro::waitFor(model->_submitForm());

    QVERIFY(result.saved);
    // The comparison covers the first two notes and leaves open whether another one follows.
    QCOMPARE(messages(notes).mid(0, 2),
             QList<FloatingNote>({{QStringLiteral("Saved Offline! Will sync automatically when online."), Tone::Orange},
                                  {QStringLiteral("Customer added successfully!"), Tone::Green}}));
    QStringList endpoints;
    QSet<QString> keys;
    // The queue is read in its stored order: the order has to be replayed before the postings that
    // belong to it.
    for (const Json& entry : OfflineQueue::load()) {
      endpoints << QUrl(QString::fromStdString(entry.at("endpoint").get<std::string>())).path();
      keys << QString::fromStdString(entry.at("idempotencyKey").get<std::string>());
    }
    QCOMPARE(endpoints, QStringList({"/api/prescriptions", "/api/vendors/ledger", "/api/sales"}));
    // Separate keys keep the queued postings apart when they are sent later.
    QCOMPARE(keys.size(), 3);
  }

  void shouldKeepEverythingWhenTheOrderIsRefused() {
    linkPhone();
    owner_->backend.inject(
        {{"path", "/api/prescriptions"}, {"status", 422}, {"raw_body", R"({"message":"The name is required"})"}});
    auto model = newModel();
    QSignalSpy notes(model.get(), &OrderFormModel::floatingMessage);
    QSignalSpy saved(model.get(), &OrderFormModel::saved);
    const OrderFormModel::SaveResult result = QCoro::waitFor(model->_submitForm());

    QVERIFY(!result.saved);
    QVERIFY(!result.whatsappOffer);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(messages(notes), QList<FloatingNote>({{QStringLiteral("Error: The name is required"), Tone::Red}}));
    const QStringList lines = requestLines(owner_->backend.receivedRequests());
    // The order's POST is the last request, so a refusal stops the chain before the ledger entry,
    // the sale and the receipt, although a phone is linked.
    QCOMPARE(lines.last(), QStringLiteral("POST /api/prescriptions"));
    // A refusal is an answer, not an outage. Queued, the same order would just be sent again to be
    // refused.
    QCOMPARE(OfflineQueue::length(), 0);
    // The name still has its outer spaces, which shows that the inputs are left exactly as typed
    // for the user to correct.
    QCOMPARE(model->state()._nameController, QStringLiteral(" Ali Khan "));
    QCOMPARE(model->state()._advanceController, QStringLiteral("300"));
    QVERIFY(!model->state()._isSaving);
  }

  void shouldSayWhichSidePostingTheBackendRefused() {
    // The order itself is accepted here, so the save counts as done; the refused sale is reported
    // in a note of its own, before the success note.
    owner_->backend.inject({{"path", "/api/sales"}, {"status", 422}, {"body", {{"message", "The shift is closed"}}}});
    auto model = newModel();
    QSignalSpy notes(model.get(), &OrderFormModel::floatingMessage);

    QVERIFY(QCoro::waitFor(model->_submitForm()).saved);

    QCOMPARE(messages(notes).mid(0, 2),
             QList<FloatingNote>({{QStringLiteral("The advance was not recorded as a sale: The shift is closed"), Tone::Red},
                                  {QStringLiteral("Customer added successfully!"), Tone::Green}}));
  }

  // The form is closed while the order's POST is on its way: the order, its lab entry and
  // its advance sale all still reach the backend.
  void shouldFinishTheSaveWhenTheFormGoesMeanwhile() {
    // The delay holds back the answer to the order's POST, leaving time to destroy the form while
    // the save is still running.
    owner_->backend.inject({{"path", "/api/prescriptions"}, {"method", "POST"}, {"delay_ms", 500}, {"times", 1}});
    auto model = newModel();
    QCoro::Task<OrderFormModel::SaveResult> saving = model->_submitForm();
    // This runs the event loop until the serial request has arrived, so the save is known to be
    // under way before the model goes.
    QTRY_COMPARE(owner_->requestsTo("GET", QStringLiteral("/api/serial/next")), 1);
    // From here the coroutine has to finish without the model: the ledger entry and the sale are
    // sent after the form is gone. The task is held by the test, which is what lets it be awaited
    // below.
    model.reset();

    QVERIFY(QCoro::waitFor(std::move(saving)).saved);

    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/prescriptions")), 1);
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/vendors/ledger")), 1);
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/sales")), 1);
  }

  // The backend's serials out of reach (and the network flag down): each order keeps a
  // provisional serial of its own and its advance sale the same; the form shows no number
  // it does not hold, and back online the backend holds no serial twice.
  void shouldGiveEachOrderSavedWithoutTheBackendASerialOfItsOwn() {
    auto form = newModel();
    QCoro::waitFor(form->_loadNextSerial());
    QCOMPARE(form->state()._serial, std::optional(QStringLiteral("1001")));
    owner_->network->online = false;
    owner_->backend.inject({{"path", "/api/serial/peek"}, {"status", 503}, {"times", 1}});
    // One failed peek serves the reload below and three failed requests serve the three saves, so
    // the later online save gets a real number again.
    owner_->backend.inject({{"path", "/api/serial/next"}, {"status", 503}, {"times", 3}});

    QCoro::waitFor(form->_loadNextSerial());
    // The 1001 shown before is dropped, since the form can no longer vouch for it.
    QCOMPARE(form->state()._serial, std::nullopt);
    QSet<QString> provisional;
    for (int order = 0; order < 3; ++order) {
      // The temporary model lives until the end of the full expression, so it outlasts the wait
      // for its own save.
      const OrderFormModel::SaveResult saved = QCoro::waitFor(newModel()->_submitForm());
      QVERIFY(saved.saved);
      provisional << QString::fromStdString(saved.record.at("serial").get<std::string>());
    }
    QCOMPARE(provisional.size(), 3);
    for (const QString& serial : provisional) {
      QVERIFY2(serial.startsWith(QStringLiteral("OF-")), qPrintable(serial));
    }
    owner_->network->online = true;
    // The queue is emptied before the next order is saved, so the provisional orders reach the
    // backend ahead of the one with a regular serial.
    QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));
    QCOMPARE(OfflineQueue::length(), 0);
    const OrderFormModel::SaveResult online = QCoro::waitFor(newModel()->_submitForm());

    // The failed requests used up no number, so the first regular serial is still 1001.
    QCOMPARE(online.record.at("serial"), Json("1001"));
    QStringList orders;
    for (const Json& post : owner_->requests("POST", QStringLiteral("/api/prescriptions"))) {
      orders << QString::fromStdString(Json::parse(post.at("body").get<std::string>()).at("serial").get<std::string>());
    }
    // Three provisional serials and 1001 make four. A serial used twice would leave fewer in the
    // set.
    QCOMPARE(QSet<QString>(orders.begin(), orders.end()).size(), 4);
    QSet<QString> sales;
    for (const Json& post : owner_->requests("POST", QStringLiteral("/api/sales"))) {
      // A sale without a serial yields an empty string here, which then fails the comparison
      // instead of throwing.
      sales << QString::fromStdString(Json::parse(post.at("body").get<std::string>()).value("serial", std::string()));
    }
    // Each order's advance sale must carry that order's serial, provisional ones included, or the
    // two could not be matched later.
    QCOMPARE(sales, provisional + QSet<QString>{QStringLiteral("1001")});
  }

  void shouldRefuseASecondOrderWithOneSerial() {
    // Posts a bare order without the form, so the serial is chosen by the test and not handed out
    // by the backend.
    const auto post = [this](const char* serial) {
      return owner_->send("POST", QStringLiteral("/api/prescriptions"),
                          Json{{"user_id", "shop-1"}, {"name", "Ali Khan"}, {"serial", serial}});
    };
    QCOMPARE(post("1001").status, 201);
    const HttpReply second = post("1001");
    QCOMPARE(second.status, 409);
    QCOMPARE(second.json()["code"], Json("DUPLICATE_SERIAL"));
    // The same customer with another serial is accepted, so the refusal above was about the serial
    // and not about the rest of the order.
    QCOMPARE(post("1002").status, 201);
  }

  void shouldStoreTwoSerialsForTwoFormsThatPeekedOne() {
    auto first = newModel();
    auto second = newModel();
    QCoro::waitFor(first->_loadNextSerial());
    QCoro::waitFor(second->_loadNextSerial());
    // Checked on its own because two missing serials would also compare as equal on the next line.
    QVERIFY(first->state()._serial);
    QCOMPARE(first->state()._serial, second->state()._serial);
    const OrderFormModel::SaveResult a = QCoro::waitFor(first->_submitForm());
    const OrderFormModel::SaveResult b = QCoro::waitFor(second->_submitForm());
    QVERIFY(a.saved && b.saved);
    // Looking up the next number does not reserve it. Both forms showed the same one, and the
    // second save still stores another.
    QVERIFY(a.record.at("serial") != b.record.at("serial"));
  }

  void shouldOfferTheReceiptByWhatsapp_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("sendingFails");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("lastNote");  // empty: none after the save's own
    // The receipt is offered by hand in every row where it was not sent automatically, whether the
    // switch was off, no phone was linked or the sending failed.
    QTest::addColumn<bool>("offered");
    const QString sent = QStringLiteral("✅ WhatsApp receipt sent automatically to +923001234567!");
    const QString failed = QStringLiteral("⚠️ Auto-WhatsApp dispatch failed. Please check connection.");
    QTest::newRow("on, linked, sent") << true << true << false << false << sent << false;
    QTest::newRow("on, linked, failed") << true << true << true << false << failed << true;
    QTest::newRow("on, not linked") << true << false << false << false << QString() << true;
    QTest::newRow("off, linked") << false << true << false << false << QString() << true;
    QTest::newRow("off, not linked") << false << false << false << false << QString() << true;
    QTest::newRow("edit, on, linked, sent") << true << true << false << true << sent << false;
    QTest::newRow("edit, off, linked") << false << true << false << true << QString() << true;
  }

  void shouldOfferTheReceiptByWhatsapp() {
    QFETCH(bool, automatic);
    QFETCH(bool, linked);
    QFETCH(bool, sendingFails);
    QFETCH(bool, edit);
    QFETCH(QString, lastNote);
    QFETCH(bool, offered);
    QVERIFY(WhatsappSwitches::setEnabled(WhatsappSwitches::Switch::AutoReceipt, automatic));
    if (linked) {
      linkPhone();
    }
    if (sendingFails) {
      // The order itself still succeeds; the injected failure hits just the sending of the
      // receipt.
      owner_->backend.inject({{"path", "/api/whatsapp/send"}, {"status", 500}});
    }
    auto model = edit ? editModel() : newModel();
    QSignalSpy notes(model.get(), &OrderFormModel::floatingMessage);
    const OrderFormModel::SaveResult result = QCoro::waitFor(model->_submitForm());

    QVERIFY(result.saved);
    const QList<FloatingNote> shown = messages(notes);
    const QString saveNote = edit ? QStringLiteral("Customer updated!") : QStringLiteral("Customer added successfully!");
    QCOMPARE(shown.first().text, saveNote);
    // One note for the save, plus one for the receipt when sending was attempted, whether it
    // worked or not.
    QCOMPARE(shown.size(), lastNote.isEmpty() ? 1 : 2);
    if (!lastNote.isEmpty()) {
      QCOMPARE(shown.last().text, lastNote);
    }
    QCOMPARE(result.whatsappOffer.has_value(), offered);
    if (offered) {
      QCOMPARE(result.whatsappOffer->number, QStringLiteral("923001234567"));
      QVERIFY(result.whatsappOffer->text.contains(QStringLiteral("Ali Khan")));
    }
    const bool askedToSend =
        requestLines(owner_->backend.receivedRequests()).contains(QStringLiteral("POST /api/whatsapp/send"));
    // A request is expected in the failing row too: it was made and answered with 500. Without the
    // switch or a linked phone the backend must not be asked at all.
    QCOMPARE(askedToSend, automatic && linked);
  }

 private:
  std::unique_ptr<OrderFormModel> newModel(OrderFormModel::Inputs inputs = {}) {
    auto model = std::make_unique<OrderFormModel>(
        std::move(inputs), OrderFormModel::Services{*owner_->api, *whatsapp_, OrderFormModel::VendorFetch()});
    OrderFormState& state = model->state();
    // The fixture replaces the whole state the constructor made, so anything specific to a test
    // has to be set after this call, as editModel does with the serial.
    state = singlePairOrder();
    // An outsourced order with a lab and a cost of 450 is what makes the save post a ledger entry.
    state._isOutsourced = true;
    state._selectedVendorId = labId_;
    state._vendorNameController = QStringLiteral("City Lab");
    state._labCostController = QStringLiteral("450");
    return model;
  }

  // A form editing an order the backend holds.
  std::unique_ptr<OrderFormModel> editModel() {
    // Created by a direct request rather than through a form, so the serial is known to be 77. The
    // id from the answer tells the model which order it edits.
    const HttpReply created =
        client_.send("POST", owner_->backend.url(QStringLiteral("/api/prescriptions")),
                     QByteArray(R"({"user_id":"shop-1","name":"Ali Khan","total_amount":1000,"serial":"77"})"),
                     {{"Content-Type", "application/json"},
                      {"Authorization", "Bearer " + owner_->token.toUtf8()},
                      {"Idempotency-Key", OfflineQueue::newIdempotencyKey().toUtf8()}});
    const QString orderId = QString::fromStdString(created.json().value("id", std::string()));
    // On failure QVERIFY2 returns without a value, which a function returning a pointer cannot do,
    // so it sits in a lambda. The failure is recorded, but the code below still runs.
    [&] { QVERIFY2(!orderId.isEmpty(), created.body.constData()); }();
    auto model = newModel({.existingData = std::nullopt, .customerId = orderId, .isEdit = true});
    model->state()._serial = QStringLiteral("77");
    return model;
  }

  // Each recorded emission is a list of arguments, and the note is the first of them.
  static QList<FloatingNote> messages(const QSignalSpy& spy) {
    QList<FloatingNote> list;
    for (const QList<QVariant>& arguments : spy) {
      list << arguments.at(0).value<FloatingNote>();
    }
    return list;
  }

  // Collects the distinct idempotency keys of POST requests, leaving out the WhatsApp ones. Header
  // names are looked up in lower case, and requests without a key are passed over.
  static QSet<QString> writeKeys(const Json& requests) {
    QSet<QString> keys;
    for (const Json& request : requests) {
      const Json& headers = request.at("headers");
      if (request.at("method") == "POST" && headers.contains("idempotency-key") &&
          !request.at("path").get<std::string>().starts_with("/api/whatsapp")) {
        keys << QString::fromStdString(headers.at("idempotency-key").get<std::string>());
      }
    }
    return keys;
  }

  HttpReply control(const QByteArray& method, const QString& path, const Json& body = nullptr) {
    // A missing body is sent as an empty payload; dumping it would send the word null.
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    return client_.send(method, owner_->backend.url(path), payload, {{"Content-Type", "application/json"}});
  }

  // Links the shop's WhatsApp account, as the settings card and a phone would.
  void linkPhone() {
    // The QR code is requested first, then the test control plays the phone that scans it and
    // reports itself connected.
    QVERIFY(QCoro::waitFor(whatsapp_->getQRCode(SignedInOwner::kShop)));
    const HttpReply reply = control("POST", QStringLiteral("/__test/whatsapp/phone"),
                                    {{"shop_id", "shop-1"}, {"stage", "connected"}, {"phone_number", "923001234567"}});
    // A failure here leaves just this helper. The calling test is marked as failed but goes on
    // running.
    QVERIFY2(reply.status == 200, reply.body.constData());
  }

  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<WhatsAppService> whatsapp_;
  // Set by init before each test and read by newModel, so a model must be built after the reset of
  // its own test.
  QString labId_;
  HttpTestClient client_;
};

ZZ_TEST_ENTRY(order_save_test) {
  // Declared first, so the private folders are in place before the application and the test exist
  // and, as locals are destroyed in reverse, outlast both.
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  OrderSaveTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "order_save_test.moc"
