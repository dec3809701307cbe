/*
 * Drives a status change from a shown row to the backend and checks each trace it leaves: the
 * requests, the model's row, the notices and any opened link. A test posts one record, lets the
 * model load it as its only row, runs the flow to its end and then looks at what the backend
 * received since the row was shown. Failures are injected into the backend beforehand, so the flow
 * meets them as real HTTP answers. The gateway starts unlinked, and a test that expects a WhatsApp
 * message has to link it first.
 */
#include <memory>

#include <QtTest>

#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "recording_url_launcher.h"
#include "screens/customers/register/actions/balance_clearance_sale.h"
#include "screens/customers/register/actions/customer_notice.h"
#include "screens/customers/register/actions/register_flow.h"
#include "screens/customers/register/customer_register_model.h"
#include "services/outbox/offline_queue.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_switches.h"
#include "services/whatsapp/whatsapp_template_store.h"
#include "signed_in_owner.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// Names all the figures, so one sent message shows which total, advance and balance the flow has
// read from the record.
const QString kCompletionTemplate = QStringLiteral("{customer_name}: total {total} advance {advance} balance {balance}");

// What reached the backend that a status change brings, as "METHOD path", oldest first.
QStringList flowRequests(const Json& received) {
  QStringList lines;
  for (const Json& request : received) {
    const QString path = QString::fromStdString(request.at("path").get<std::string>());
    const bool write = request.at("method") != "GET";
    // The slash after the two collection names matters: it matches changes to a single record, not
    // the POST that created one. Voided sales, which are deleted under their own path, are not
    // listed either.
    if (write && (path.startsWith("/api/repairing/") || path.startsWith("/api/prescriptions/") ||
                  path == "/api/sales" || path == "/api/whatsapp/send")) {
      // Cuts off the record's id, so "/api/repairing/17" is listed as "/api/repairing". The
      // WhatsApp path has three slashes as well and must be left whole, or it would shrink to
      // "/api/whatsapp".
      const QString collection = path.count('/') > 2 && !path.startsWith("/api/whatsapp") ? path.section('/', 0, 2) : path;
      lines << QString::fromStdString(request.at("method").get<std::string>()) + ' ' + collection;
    }
  }
  return lines;
}

// Takes the requests whose path matches exactly, whatever their method, oldest first. Json::parse
// throws on an empty body, so use it only for paths that saw nothing but writes; a log that
// includes a GET made by salesOf doesn't suit "/api/sales".
Json bodiesTo(const Json& received, const char* path) {
  Json bodies = Json::array();
  for (const Json& request : received) {
    if (request.at("path") == path) {
      bodies.push_back(Json::parse(request.at("body").get<std::string>()));
    }
  }
  return bodies;
}

}  // namespace

// A row's status change against the local backend and its WhatsApp gateway: the write,
// the balance-clearance sale and the completion notice in that order, what a refusal
// undoes, and the pickup reminder's two ways out.
class RegisterFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    // The notices are compared with their English wording, so the language has to be loaded before
    // any test runs.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    owner_ = std::make_unique<SignedInOwner>();
  }
  void init() {
    // The reset comes first because the settings and templates written below would not outlast it.
    owner_->reset();
    SettingsStore::instance().set(keys::currency, QStringLiteral("PKR"));
    // Both kinds get the same text, so the completion notice and the pickup reminder can be
    // checked against one pattern.
    WhatsappTemplateStore::store(WhatsappTemplateStore::Kind::OrderCompletion, kCompletionTemplate);
    WhatsappTemplateStore::store(WhatsappTemplateStore::Kind::OrderReady, kCompletionTemplate);
    launcher_ = RecordingUrlLauncher{};
    notices_.clear();
    model_ = std::make_unique<CustomerRegisterModel>(*owner_->api);
    // The flow works on this model and keeps a pointer to the launcher, so both have to outlive
    // it.
    flow_ = std::make_unique<RegisterFlow>(RegisterFlow::Services{*owner_->api, whatsapp_, &launcher_}, *model_);
    connect(flow_.get(), &RegisterFlow::notice, this, [this](const RegisterNotice& notice) { notices_ << notice; });
  }
  void cleanup() {
    // The flow goes before the model it was built on. Leaving this to the next init would replace
    // the model while the old flow still existed.
    flow_.reset();
    model_.reset();
  }
  void cleanupTestCase() { owner_.reset(); }

  // The sale is of what the row still owed, never of 0 or less, for orders as for repairs.
  void shouldWriteThenRecordTheOwedBalanceThenNotify_data() {
    QTest::addColumn<QString>("collection");
    QTest::addColumn<Json>("balance");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Json>("sale");
    const QStringList withSale{"PUT /api/repairing", "POST /api/sales", "POST /api/whatsapp/send"};
    const QStringList withoutSale{"PUT /api/repairing", "POST /api/whatsapp/send"};
    // The whole number 500 is expected as 500.0, both as the amount and inside the products text,
    // which is itself JSON stored as a string.
    QTest::newRow("repair owing 500") << "/api/repairing" << Json(500) << withSale
                                      << Json{{"type", "repairing"}, {"amount", 500.0},
                                              {"products_json", R"j([{"product":"Repairing Charges","amount":"500.0"}])j"}};
    // A balance stored as text must be read as a number and lead to the same kind of sale.
    QTest::newRow("repair owing 120.75 as text")
        << "/api/repairing" << Json("120.75") << withSale
        << Json{{"type", "repairing"}, {"amount", 120.75},
                {"products_json", R"j([{"product":"Repairing Charges","amount":"120.75"}])j"}};
    // An order differs from a repair job in the type of the sale and in the product's name, not in
    // the steps taken.
    QTest::newRow("order owing 500")
        << "/api/prescriptions" << Json(500)
        << QStringList{"PUT /api/prescriptions", "POST /api/sales", "POST /api/whatsapp/send"}
        << Json{{"type", "prescription"}, {"amount", 500.0},
                {"products_json", R"j([{"product":"Prescription Glasses (Balance Clearance)","amount":"500.0"}])j"}};
    // A null sale means that none may be posted. The rows below cover the same for a repair job
    // and for a negative balance.
    QTest::newRow("order cleared") << "/api/prescriptions" << Json(0)
                                   << QStringList{"PUT /api/prescriptions", "POST /api/whatsapp/send"} << Json();
    QTest::newRow("repair cleared") << "/api/repairing" << Json(0) << withoutSale << Json();
    QTest::newRow("repair overpaid") << "/api/repairing" << Json(-500) << withoutSale << Json();
  }
  void shouldWriteThenRecordTheOwedBalanceThenNotify() {
    QFETCH(QString, collection);
    QFETCH(Json, balance);
    QFETCH(QStringList, expected);
    QFETCH(Json, sale);
    linkGateway();
    const CustomerItem row = shownRow(collection, {{"balance", balance}});

    // waitFor keeps the event loop running until the coroutine has finished, so the log read
    // afterwards holds all the requests it waited for.
    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));

    const Json log = received();
    QCOMPARE(flowRequests(log), expected);
    // The model's row must show the new status and a cleared balance without being loaded again.
    QCOMPARE(model_->rows().front().status, QStringLiteral("completed"));
    QCOMPARE(model_->rows().front().balance, 0.0);
    const Json put = bodiesTo(log, (collection + '/' + row.id).toUtf8().constData()).at(0);
    // The whole body is compared, so a further field sent along with the change would fail here.
    QCOMPARE(put, (Json{{"user_id", "shop-1"}, {"status", "completed"}, {"balance", 0.0}}));
    const Json sales = bodiesTo(log, "/api/sales");
    QCOMPARE(sales.size(), sale.is_null() ? std::size_t{0} : std::size_t{1});
    // Only the listed keys are compared, since a sale carries more, such as the customer's name.
    // For a null sale the loop has no turns.
    for (const auto& [key, value] : sale.items()) {
      QCOMPARE(sales.at(0).at(key), value);
    }
  }

  void shouldRecordTheSaleWithTheAdvanceBehindTheMarkers() {
    const CustomerItem row = shownRow("/api/prescriptions", {{"balance", 300},
                                                             {"frame_details", "Ray-Ban RB5154"},
                                                             {"lens_details", "Blue cut 1.56"},
                                                             {"advance_amount", 200},
                                                             {"date", "2026-03-05"}});

    // "delivered" settles the balance just as "completed" does.
    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("delivered")));

    const Json sale = bodiesTo(received(), "/api/sales").at(0);
    // The advance and its date follow the frame and lens text behind fixed markers. The record's
    // date has no time of day, so it is written as midnight.
    QCOMPARE(sale.at("remarks"), "Frame: Ray-Ban RB5154 Lens: Blue cut 1.56 | ADV_AMT: 200 | ADV_DATE: 05/03/2026 12:00 AM");
    QCOMPARE(sale.at("name"), "Amira Haddad");
    QCOMPARE(sale.at("contact_number"), "03001234567");
    // The sale carries the day of the clearance, not the order's date of 2026-03-05.
    QCOMPARE(sale.at("date"), QDate::currentDate().toString("yyyy-MM-dd").toStdString());
    QCOMPARE(sale.at("status"), "completed");
    // No gateway is linked, so the sale's own notice is the only one.
    QCOMPARE(notices_, (QList<RegisterNotice>{
                           {"💵 Balance clearance sale recorded for Amira Haddad", RegisterNotice::Tone::Success}}));
  }

  void shouldKeepTheBalanceAndPostNothingForOtherStatuses_data() {
    QTest::addColumn<QString>("status");
    QTest::newRow("pending") << "pending";
    QTest::newRow("cancelled") << "cancelled";
  }
  void shouldKeepTheBalanceAndPostNothingForOtherStatuses() {
    QFETCH(QString, status);
    // The gateway is linked on purpose: a missing message then comes from the status and not from
    // a missing connection.
    linkGateway();
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 500}, {"status", "ready"}});

    QCoro::waitFor(flow_->changeStatus(row, status));

    const Json log = received();
    QCOMPARE(flowRequests(log), QStringList{"PUT /api/repairing"});
    // The change still sends the balance, unaltered at 500, while a completion sends 0.
    QCOMPARE(bodiesTo(log, ("/api/repairing/" + row.id).toUtf8().constData()).at(0).at("balance"), 500.0);
    QCOMPARE(model_->rows().front().status, status);
    QCOMPARE(model_->rows().front().balance, 500.0);
  }

  // Completed, taken back and completed again: the books hold one sale of what was owed.
  void shouldRecordTheBalanceOnceWhenCompletedTwice() {
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 500}});

    for (const char* status : {"completed", "pending", "completed"}) {
      // The row is taken from the model again in each turn, because the copy in row keeps its old
      // status and balance. The completion clears 500, the step back makes it owed again, and the
      // last completion clears it once more.
      QCoro::waitFor(flow_->changeStatus(*model_->rowWithId(row.id), QString::fromLatin1(status)));
    }

    QCOMPARE(salesOf(row).size(), std::size_t{1});
    QCOMPARE(salesOf(row).at(0).at("amount"), Json(500.0));
    QCOMPARE(model_->rowWithId(row.id)->balance, 0.0);
  }

  // A completion clicked by mistake and set back: its balance-clearance sale is voided with
  // its reason, so that neither the books nor the drawer count it, and the customer owes
  // it again.
  void shouldVoidTheClearanceWhenACompletionIsTakenBack_data() {
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("status");
    QTest::newRow("an order set back to pending") << "/api/prescriptions" << "pending";
    QTest::newRow("a repair job cancelled") << "/api/repairing" << "cancelled";
  }
  void shouldVoidTheClearanceWhenACompletionIsTakenBack() {
    QFETCH(QString, collection);
    QFETCH(QString, status);
    // An amount with cents shows that the same figure comes back after the sale is voided, not a
    // rounded one.
    const CustomerItem row = shownRow(collection, {{"balance", 57.43}});
    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));
    QCOMPARE(salesOf(row).size(), std::size_t{1});
    // Drops the completion's notice, so that the count below is of the taking back alone.
    notices_.clear();

    QCoro::waitFor(flow_->changeStatus(*model_->rowWithId(row.id), status));

    // A voided sale no longer appears in the backend's list.
    QCOMPARE(salesOf(row).size(), std::size_t{0});
    const Json deletions = received();
    bool voided = false;
    for (const Json& request : deletions) {
      if (request.at("method") == "DELETE" && QString::fromStdString(request.at("path")).startsWith("/api/sales/")) {
        // The reason travels in the query of the DELETE request, and the test needs it there
        // besides the deletion itself.
        voided = QString::fromStdString(request.at("query")).contains("reason_code=completion_undone");
      }
    }
    QVERIFY(voided);
    QCOMPARE(model_->rowWithId(row.id)->status, status);
    QCOMPARE(model_->rowWithId(row.id)->balance, 57.43);
    const Json puts = bodiesTo(received(), (collection + '/' + row.id).toUtf8().constData());
    // The record has had two changes, the completion and its undoing, so the last body is the one
    // that must restore the balance.
    QCOMPARE(puts.back(), (Json{{"user_id", "shop-1"}, {"status", status.toStdString()}, {"balance", 57.43}}));
    QCOMPARE(notices_.size(), qsizetype{1});
    QCOMPARE(notices_.at(0).tone, RegisterNotice::Tone::Success);
  }

  // A staff member may not void a sale: the completion stays, and says why.
  void shouldKeepTheCompletionWhenItsSaleCannotBeVoided() {
    const CustomerItem row = shownRow("/api/prescriptions", {{"balance", 57.43}});
    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));
    // The id comes from the backend's list, so that the refusal below hits exactly the sale this
    // completion made.
    const std::string sale = "/api/sales/" + salesOf(row).at(0).at("id").get<std::string>();
    owner_->backend.inject({{"path", sale}, {"method", "DELETE"}, {"status", 403}});
    notices_.clear();

    QCoro::waitFor(flow_->changeStatus(*model_->rowWithId(row.id), QStringLiteral("pending")));

    // With the sale still in the books, the row has to stay completed with nothing owed; setting
    // it back would ask for the 57.43 a second time.
    QCOMPARE(salesOf(row).size(), std::size_t{1});
    QCOMPARE(model_->rowWithId(row.id)->status, QStringLiteral("completed"));
    QCOMPARE(model_->rowWithId(row.id)->balance, 0.0);
    QCOMPARE(notices_.size(), qsizetype{1});
    QCOMPARE(notices_.at(0).tone, RegisterNotice::Tone::Error);
    QVERIFY2(notices_.at(0).text.contains(l10n::text("pos_err_delete_owner_only")), qPrintable(notices_.at(0).text));
  }

  // Offline, the register's reads come from the cache, which knows nothing of the change
  // held in the outbox: the row must still show it, as pending, and not clear twice.
  void shouldShowAHeldCompletionAfterAnOfflineReloadAndClearOnce() {
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 500}});
    owner_->network->online = false;
    // The backend drops these requests as well, so the change and its sale can't slip through even
    // if the flow tries to send them.
    for (const QString& path : {QStringLiteral("/api/repairing"), "/api/repairing/" + row.id, QStringLiteral("/api/sales")}) {
      owner_->backend.inject({{"path", path.toStdString()}, {"drop", true}});
    }

    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));
    QVERIFY(model_->rowWithId(row.id)->pending);
    // Loads the rows anew and waits for the end of it; the held change has to be laid over
    // whatever the load brings.
    model_->fetchCustomers();
    QTRY_VERIFY(!model_->isLoading());
    const CustomerItem reloaded = *model_->rowWithId(row.id);
    QCOMPARE(reloaded.status, QStringLiteral("completed"));
    QCOMPARE(reloaded.balance, 0.0);
    QVERIFY(reloaded.pending);
    // The reloaded row already shows a balance of 0, so completing it again finds nothing owed and
    // queues no further sale.
    QCoro::waitFor(flow_->changeStatus(reloaded, QStringLiteral("completed")));

    int sales = 0;
    for (const Json& entry : OfflineQueue::load()) {
      // Reads the path out of the stored endpoint, so a host or a query in it makes no difference.
      // Each match adds 1 to the count.
      sales += QUrl(QString::fromStdString(entry.at("endpoint").get<std::string>())).path() == "/api/sales";
    }
    QCOMPARE(sales, 1);
  }

  void shouldPutTheRowBackAndGoNoFurtherWhenTheChangeIsRefused() {
    linkGateway();
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 500}, {"status", "pending"}});
    // Only the PUT is refused, and the backend's own message has to reach the user in the notice
    // below.
    owner_->backend.inject({{"path", ("/api/repairing/" + row.id).toStdString()},
                            {"method", "PUT"},
                            {"status", 400},
                            {"body", {{"success", false}, {"message", "This job is locked"}}}});

    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));

    // The refused write ends the flow: no sale is posted, and the linked gateway gets no message.
    QCOMPARE(flowRequests(received()), QStringList{"PUT /api/repairing"});
    QCOMPARE(model_->rows().front().status, QStringLiteral("pending"));
    // The row is back at its former status and still owes the full amount.
    QCOMPARE(model_->rows().front().balance, 500.0);
    QCOMPARE(notices_, (QList<RegisterNotice>{
                           {"Failed to update status: This job is locked", RegisterNotice::Tone::Error}}));
  }

  // The record shows no balance any more: the money must be written down by hand.
  void shouldShowARefusedSaleWithTheCustomerAndTheAmount() {
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 750.5}});
    // The status change itself goes through; only the sale that follows it is refused.
    owner_->backend.inject({{"path", "/api/sales"}, {"status", 400}, {"body", {{"message", "Shift closed"}}}});

    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));

    QCOMPARE(notices_.size(), qsizetype{1});
    QCOMPARE(notices_.at(0).tone, RegisterNotice::Tone::Error);
    // The notice needs all three: who paid, how much with the currency set in init, and why the
    // sale was refused.
    QVERIFY2(notices_.at(0).text.contains("Amira Haddad") && notices_.at(0).text.contains("750.5 PKR") &&
                 notices_.at(0).text.contains("Shift closed"),
             qPrintable(notices_.at(0).text));
    // The status was already written when the sale failed, and it is not taken back.
    QCOMPARE(model_->rows().front().status, QStringLiteral("completed"));
  }

  // The writers store "total_amount" and "advance_amount"; older records the short names.
  void shouldTellTheCustomerTheStoredTotalAndAdvance_data() {
    QTest::addColumn<Json>("amounts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("writers' names") << Json{{"total_amount", 4500}, {"advance_amount", 1500}}
                                    << "Amira Haddad: total 4500.00 advance 1500.00 balance 0.00";
    QTest::newRow("camel case") << Json{{"totalAmount", 4500}, {"advanceAmount", 1500}}
                                << "Amira Haddad: total 4500.00 advance 1500.00 balance 0.00";
    QTest::newRow("short names") << Json{{"total", 3000}, {"advance_paid", 1000}}
                                 << "Amira Haddad: total 3000.00 advance 1000.00 balance 0.00";
    // Where both kinds of name are present, the short ones lose: the 99 and the 7 must not show up
    // in the message.
    QTest::newRow("writers' names first") << Json{{"total_amount", 4500}, {"amount", 99}, {"advance_amount", 1500}, {"advance", 7}}
                                          << "Amira Haddad: total 4500.00 advance 1500.00 balance 0.00";
    QTest::newRow("none") << Json::object() << "Amira Haddad: total 0.00 advance 0.00 balance 0.00";
  }
  void shouldTellTheCustomerTheStoredTotalAndAdvance() {
    QFETCH(Json, amounts);
    QFETCH(QString, expected);
    linkGateway();
    // A balance of 0 keeps a clearance sale out of this test; the amounts are then merged in.
    Json fields{{"balance", 0}};
    fields.update(amounts);
    const CustomerItem row = shownRow("/api/prescriptions", fields);

    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));

    const Json sent = bodiesTo(received(), "/api/whatsapp/send");
    QCOMPARE(sent.size(), std::size_t{1});
    QCOMPARE(sent.at(0).at("message"), expected.toStdString());
    // The local number 03001234567 is sent in its international form, with 92 in place of the
    // leading 0.
    QCOMPARE(sent.at(0).at("phone_number"), "923001234567");
    QCOMPARE(notices_.last(), (RegisterNotice{"✅ Completion notice sent to +923001234567", RegisterNotice::Tone::Success}));
  }

  // The completion notice goes through a linked gateway only, with the switch on and a number.
  void shouldSendNoCompletionNoticeWhenItMayNotGo_data() {
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<Json>("phones");
    const Json phones{{"contact_number", "03001234567"}};
    // Each row takes away one of the three conditions and leaves the other two met.
    QTest::newRow("gateway disconnected") << false << true << phones;
    QTest::newRow("automatic notices off") << true << false << phones;
    QTest::newRow("no phone number") << true << true << Json{{"contact_number", ""}, {"whatsapp_number", ""}};
  }
  void shouldSendNoCompletionNoticeWhenItMayNotGo() {
    QFETCH(bool, linked);
    QFETCH(bool, automatic);
    QFETCH(Json, phones);
    if (linked) {
      linkGateway();
    }
    WhatsappSwitches::setEnabled(WhatsappSwitches::Switch::AutoCompletion, automatic);
    // The record is given no balance, so no sale is recorded and no notice of one could fill the
    // list checked below.
    const CustomerItem row = shownRow("/api/prescriptions", phones);

    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));

    QCOMPARE(bodiesTo(received(), "/api/whatsapp/send"), Json::array());
    // Unlike the pickup reminder, the completion notice must not fall back to opening a chat, and
    // it stays silent about not being sent.
    QVERIFY(launcher_.opened.isEmpty());
    QVERIFY(notices_.isEmpty());
  }

  void shouldSendTheReminderThroughALinkedGateway() {
    linkGateway();
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 250}, {"total_amount", 900}});

    QCoro::waitFor(flow_->sendPickupReminder(row));

    const Json sent = bodiesTo(received(), "/api/whatsapp/send");
    // The reminder changes no status, so the balance of 250 is still owed in the text. A missing
    // advance is shown as 0.00.
    QCOMPARE(sent.at(0).at("message"), "Amira Haddad: total 900.00 advance 0.00 balance 250.00");
    QVERIFY(launcher_.opened.isEmpty());
    QCOMPARE(notices_, (QList<RegisterNotice>{{"✅ Order Ready notification sent to +923001234567!",
                                               RegisterNotice::Tone::Success}}));
  }

  void shouldOpenTheReminderAsAChatWithoutAGateway() {
    // The record has both numbers, since shownRow adds a contact number. The link must use the
    // WhatsApp one, without its space and with 92 in place of the 0.
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 250}, {"whatsapp_number", "0321 7654321"}});

    QCoro::waitFor(flow_->sendPickupReminder(row));

    QCOMPARE(bodiesTo(received(), "/api/whatsapp/send"), Json::array());
    QCOMPARE(launcher_.opened.size(), qsizetype{1});
    const QUrl link = launcher_.opened.at(0);
    QVERIFY2(link.toString().contains("923217654321"), qPrintable(link.toString()));
    // The message is percent-encoded in the link, so it is decoded fully before it is compared.
    QCOMPARE(QUrlQuery(link).queryItemValue("text", QUrl::FullyDecoded),
             QStringLiteral("Amira Haddad: total 0.00 advance 0.00 balance 250.00"));
  }

  void shouldNotRemindACustomerWithoutANumber() {
    linkGateway();
    const CustomerItem row = shownRow("/api/repairing", {{"contact_number", ""}, {"whatsapp_number", ""}});

    QCoro::waitFor(flow_->sendPickupReminder(row));

    QCOMPARE(bodiesTo(received(), "/api/whatsapp/send"), Json::array());
    QVERIFY(launcher_.opened.isEmpty());
    // The reminder was asked for by hand, so a missing number is told to the user, while the
    // automatic completion notice just stays away.
    QCOMPARE(notices_, (QList<RegisterNotice>{{"No phone number available for this customer.",
                                               RegisterNotice::Tone::Plain}}));
  }

  void shouldChangeNothingWithoutAShop() {
    const CustomerItem row = shownRow("/api/repairing", {{"balance", 500}});
    // Removed only once the row is shown, so the loading still has its shop and only the status
    // change goes without.
    SettingsStore::instance().remove(keys::shopId);

    QCoro::waitFor(flow_->changeStatus(row, QStringLiteral("completed")));

    QCOMPARE(flowRequests(received()), QStringList());
    // The row must not show the new status either, since nothing was sent.
    QCOMPARE(model_->rows().front().status, QStringLiteral("pending"));
  }

 private:
  // One record of the shop with `fields`, shown as the register's only row.
  CustomerItem shownRow(const QString& collection, const Json& fields) {
    Json record{{"name", "Amira Haddad"}, {"contact_number", "03001234567"}, {"serial", "R-77"}, {"status", "pending"}};
    // Replaces or adds field by field, so a test can blank the default contact number by passing
    // an empty one.
    record.update(fields);
    const HttpReply reply =
        client_.send("POST", owner_->backend.url(collection), QByteArray::fromStdString(record.dump()),
                     {{"Authorization", "Bearer " + owner_->token.toUtf8()}, {"Content-Type", "application/json"}});
    if (reply.status != 201) {
      // Ends the run with the backend's answer, as no later check would mean anything without the
      // record.
      qFatal("The record was not added: %d %s", reply.status, reply.body.constData());
    }
    model_->setCustomerType(collection == "/api/repairing" ? QStringLiteral("Repairing Customers")
                                                           : QStringLiteral("Prescription Customers"));
    // QTRY_VERIFY leaves its function with a plain return when it fails, which a function
    // returning a value can't contain, so it sits in a lambda of its own.
    [&] { QTRY_VERIFY(!model_->isLoading() && model_->rows().size() == 1); }();
    // Counted after the load has ended, so that received leaves out the POST above and the model's
    // first reads.
    requestsBefore_ = owner_->backend.receivedRequests().size();
    return model_->rows().front();
  }

  // The sales of the row's serial the backend holds.
  Json salesOf(const CustomerItem& row) {
    const HttpReply reply = client_.send("GET", owner_->backend.url("/api/sales?search=" + row.serial), QByteArray(),
                                         {{"Authorization", "Bearer " + owner_->token.toUtf8()}});
    const Json listed = Json::parse(reply.body.toStdString());
    Json sales = Json::array();
    for (const Json& sale : listed.at("data")) {
      // The backend's search may find more than this serial, so each sale is compared exactly; one
      // without a serial is passed over.
      if (sale.value("serial", std::string()) == row.serial.toStdString()) {
        sales.push_back(sale);
      }
    }
    return sales;
  }

  // What the backend received since the row was shown.
  Json received() {
    const Json all = owner_->backend.receivedRequests();
    // Builds a new array from the part of the log after the mark. Requests made by the test's own
    // helpers after that point are included, such as the GET of salesOf.
    return Json(all.begin() + static_cast<std::ptrdiff_t>(requestsBefore_), all.end());
  }

  // Opens the shop's gateway session first and then marks its phone as connected through the
  // backend's test path. Tests call it before shownRow, so these requests stay out of what
  // received returns.
  void linkGateway() {
    const auto headers = HttpTestClient::Headers{{"Authorization", "Bearer " + owner_->token.toUtf8()},
                                                 {"Content-Type", "application/json"}};
    QCOMPARE(client_.send("POST", owner_->backend.url("/api/whatsapp/qr/shop-1"), "{}", headers).status, 200);
    const Json phone{{"shop_id", "shop-1"}, {"stage", "connected"}, {"phone_number", "923001234567"}};
    QCOMPARE(client_.send("POST", owner_->backend.url("/__test/whatsapp/phone"), QByteArray::fromStdString(phone.dump()),
                          {{"Content-Type", "application/json"}})
                 .status,
             200);
  }

  std::unique_ptr<SignedInOwner> owner_;
  HttpTestClient client_;
  WhatsAppService whatsapp_;
  RecordingUrlLauncher launcher_;
  std::unique_ptr<CustomerRegisterModel> model_;
  // Declared after the owner, the service, the launcher and the model, so it is destroyed before
  // them.
  std::unique_ptr<RegisterFlow> flow_;
  QList<RegisterNotice> notices_;
  // The length of the backend's log when the row was shown, which is the index of the first
  // request a test looks at.
  std::size_t requestsBefore_ = 0;
};

ZZ_TEST_ENTRY(register_flow_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  RegisterFlowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_flow_test.moc"
