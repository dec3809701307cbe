/*
 * Runs the register's deletion and row actions against a local backend that one fixture keeps for
 * the whole class. init() resets that backend and builds a new model, then a deletion object that
 * works on the model. Most tests load ten rows with showFirstPage(), act on them, and then compare
 * the backend's request log, the model's rows and the notices collected in notices_. The
 * deletion's question never opens a dialog here: ask() counts it in asked_ and replies with
 * answer_, so a test chooses the user's reply before it starts a deletion.
 */
#include <memory>

#include <QApplication>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "register_fixture.h"
#include "screens/customers/register/actions/register_actions.h"
#include "screens/customers/register/actions/register_deletion.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/customer_service.h"
#include "ui/floating_message.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;
using Question = RegisterDeletion::Question;

namespace {

// The DELETE requests among `requests`, as the ids they deleted.
QStringList deletedIds(const QStringList& requests) {
  QStringList ids;
  for (const QString& request : requests) {
    if (request.startsWith(QLatin1String("DELETE "))) {
      // Splitting "DELETE /api/repairing/42?user_id=shop-1" at the slashes gives "DELETE ", "api",
      // "repairing" and "42?user_id=shop-1". Section 3 onward is the id with its query, and
      // cutting at the question mark leaves "42".
      ids << request.section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0);
    }
  }
  return ids;
}

// Counts the GET requests in the log. The log also holds the loads that prepared a test, so
// callers take the count before an action and compare it with the count afterwards.
int readsOf(const QStringList& requests) {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                        [](const QString& request) { return request.startsWith("GET "); }));
}

// Looks through the widgets of the whole application, so a message is found whatever its parent
// is. A message that is hidden but not yet destroyed is listed too.
QStringList shownTexts() {
  QStringList texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* message = qobject_cast<FloatingMessage*>(widget)) {
      texts << message->text();
    }
  }
  return texts;
}

}  // namespace

// What the user does with the register's rows: deletions only by owners and admins and
// only of the page's selected rows, a failed deletion said and its row kept, and the
// page loaded again only after an edit page saved.
class RegisterActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    // The notices are compared with English sentences, so English has to be loaded before the
    // first test.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    fixture_ = std::make_unique<RegisterFixture>();
  }
  void init() {
    fixture_->reset();
    asked_ = 0;
    answer_ = true;
    notices_.clear();
    model_ = std::make_unique<CustomerRegisterModel>(fixture_->api());
    // The deletion gets a reference to the model, so the model is built first. The three arguments
    // of the question are ignored: the tests count questions but do not check their wording.
    deletion_ = std::make_unique<RegisterDeletion>(fixture_->api(), *model_,
                                                   [this](Question, QString, QString) { return ask(); });
    connect(deletion_.get(), &RegisterDeletion::notice, this, [this](const RegisterNotice& notice) { notices_ << notice; });
  }
  void cleanup() {
    // Reverse order of init(): the deletion refers to the model and must go before it.
    deletion_.reset();
    model_.reset();
  }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldDenyWhoMayNotDeleteBeforeAsking_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("selection");
    for (const char* role : {"staff", "cashier"}) {
      QTest::addRow("%s, one row", role) << role << false;
      QTest::addRow("%s, selected rows", role) << role << true;
    }
  }
  void shouldDenyWhoMayNotDeleteBeforeAsking() {
    QFETCH(QString, role);
    QFETCH(bool, selection);
    // The role has to be stored before showFirstPage(), which calls loadRole().
    SettingsStore::instance().set(keys::accountType, role);
    showFirstPage();
    // One row is selected in both cases, so that the bulk deletion has something to refuse and
    // cannot end early for want of a selection.
    model_->select(model_->rows().at(0).id, true);

    if (selection) {
      QCoro::waitFor(deletion_->deleteSelectedCustomers());
    } else {
      QCoro::waitFor(deletion_->deleteCustomer(model_->rows().at(0)));
    }

    QCOMPARE(asked_, 0);
    QCOMPARE(deletedIds(fixture_->registerRequests()), QStringList());
    // The whole list is compared: a denial gives exactly one notice, with the same text for both
    // roles and both ways of deleting.
    QCOMPARE(notices_, (QList<RegisterNotice>{{"Access Denied: Staff cannot delete customers.",
                                               RegisterNotice::Tone::Error, 4000}}));
    QCOMPARE(model_->rows().size(), std::size_t{10});
  }

  // Ids selected on another page stay on the backend; afterwards nothing is selected.
  void shouldDeleteOnlyTheSelectedRowsOfThePageShown() {
    showFirstPage();
    const QStringList elsewhere{model_->rows().at(0).id, model_->rows().at(1).id};
    for (const QString& id : elsewhere) {
      model_->select(id, true);
    }
    model_->nextPage();
    // Waits for the page index as well as the end of loading, since the rows picked below must be
    // those of the second page.
    QTRY_VERIFY(!model_->isLoading() && model_->pageIndex() == 1);
    QStringList chosen;
    for (const std::size_t row : {4U, 0U, 7U}) {
      model_->select(model_->rows().at(row).id, true);
    }
    // The rows were selected in the order 4, 0, 7 but are listed here as 0, 4, 7. The comparison
    // below keeps order, so the deletions must follow the page and not the order of the clicks.
    for (const std::size_t row : {0U, 4U, 7U}) {
      chosen << model_->rows().at(row).id;
    }
    const int readsBefore = readsOf(fixture_->registerRequests());

    QCoro::waitFor(deletion_->deleteSelectedCustomers());

    // One question covers all three rows.
    QCOMPARE(asked_, 1);
    QCOMPARE(deletedIds(fixture_->registerRequests()), chosen);
    QVERIFY(model_->selectedIds().empty());
    // A bulk deletion loads the page again. Without waiting for a further GET, the loop below
    // could look at the rows from before that load.
    QTRY_VERIFY(!model_->isLoading() && readsOf(fixture_->registerRequests()) > readsBefore);
    for (const CustomerItem& row : model_->rows()) {
      QVERIFY(!chosen.contains(row.id));
    }
  }

  void shouldDeleteNothingWhenTheQuestionIsDeclined() {
    showFirstPage();
    model_->select(model_->rows().at(0).id, true);
    answer_ = false;

    QCoro::waitFor(deletion_->deleteSelectedCustomers());
    QCoro::waitFor(deletion_->deleteCustomer(model_->rows().at(1)));

    // Both ways of deleting ask once each, and a refusal leaves the selected row selected.
    QCOMPARE(asked_, 2);
    QCOMPARE(deletedIds(fixture_->registerRequests()), QStringList());
    QCOMPARE(model_->selectedIds().size(), std::size_t{1});
  }

  // A refusal or an unreachable backend: nothing was deleted, so the row stays and the
  // user is told; in a bulk deletion the rest are not tried and the selection stays.
  void shouldSaySoAndKeepTheRowWhenADeletionFails_data() {
    QTest::addColumn<Json>("fault");
    QTest::newRow("refused") << Json{{"status", 403}, {"body", {{"message", "Only owners delete"}}}};
    QTest::newRow("unreachable") << Json{{"drop", true}};
  }
  void shouldSaySoAndKeepTheRowWhenADeletionFails() {
    QFETCH(Json, fault);
    showFirstPage();
    // Copies, so that the deletions and the checks below keep these values even if the model
    // changes its rows.
    const CustomerItem first = model_->rows().at(0);
    const CustomerItem second = model_->rows().at(1);
    model_->select(first.id, true);
    model_->select(second.id, true);
    Json rule = fault;
    // The fault covers only DELETE on the first row. The second would go through if it were tried,
    // so a log that names the first id alone shows that the bulk deletion stopped at the failure.
    rule["path"] = (CustomerService::collectionOf(first) + '/' + first.id).toStdString();
    rule["method"] = "DELETE";
    fixture_->backend().inject(rule);

    QCoro::waitFor(deletion_->deleteCustomer(first));
    QCoro::waitFor(deletion_->deleteSelectedCustomers());

    // A dropped connection may be tried again by the network layer; only the first row is ever asked for.
    const QStringList deleted = deletedIds(fixture_->registerRequests());
    QVERIFY(deleted.size() >= 2);
    QCOMPARE(QSet<QString>(deleted.begin(), deleted.end()), QSet<QString>{first.id});
    QVERIFY(model_->rowWithId(first.id));
    QCOMPARE(model_->selectedIds().size(), std::size_t{2});
    // One notice for each of the two calls, however many times a request was repeated underneath.
    QCOMPARE(notices_.size(), qsizetype{2});
    for (const RegisterNotice& notice : notices_) {
      QCOMPARE(notice.tone, RegisterNotice::Tone::Error);
      QVERIFY2(notice.text.startsWith(first.name + " was not deleted: "), qPrintable(notice.text));
    }
  }

  void shouldTakeADeletedRowOffThePageAndKeepTheTotal() {
    showFirstPage();
    const CustomerItem row = model_->rows().at(3);
    const qint64 total = model_->total();

    QCoro::waitFor(deletion_->deleteCustomer(row));

    // Checked as soon as the deletion ends, with no wait for a load: the row is taken out of the
    // model itself. Ten rows become nine, while total() stays at the number read before.
    QVERIFY(!model_->rowWithId(row.id));
    QCOMPARE(model_->rows().size(), std::size_t{9});
    QCOMPARE(model_->total(), total);
  }

  void shouldReloadOnlyAfterAnEditPageSaved_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("reads");
    QTest::newRow("order saved") << "prescriptions" << true << 1;
    QTest::newRow("order not saved") << "prescriptions" << false << 0;
    QTest::newRow("repair saved") << "repairing" << true << 1;
    QTest::newRow("repair not saved") << "repairing" << false << 0;
  }
  void shouldReloadOnlyAfterAnEditPageSaved() {
    QFETCH(QString, type);
    QFETCH(bool, saved);
    QFETCH(int, reads);
    QWidget screen;
    QStringList opened;
    // A fake edit page that notes the row's type and closes at once, reporting whether it saved.
    // It serves both orders and repairs.
    RegisterScreens::Edit edit = [&opened, saved](QWidget*, const CustomerItem& row, RegisterScreens::Closed closed) {
      opened << row.type;
      closed(saved);
    };
    RegisterActions actions({.api = fixture_->api(), .screens = {.editOrder = edit, .editRepair = edit}}, *model_,
                            &screen);
    // Setting the type starts a load by itself. The wait below also checks the first row's type,
    // so rows of an earlier filter are not accepted.
    model_->setCustomerType(type == "repairing" ? QStringLiteral("Repairing Customers")
                                                : QStringLiteral("Prescription Customers"));
    QTRY_VERIFY(!model_->isLoading() && !model_->rows().empty() && model_->rows().front().type == type);
    const auto row = std::find_if(model_->rows().begin(), model_->rows().end(),
                                  [&type](const CustomerItem& item) { return item.type == type; });
    QVERIFY(row != model_->rows().end());
    const int readsBefore = readsOf(fixture_->registerRequests());

    actions.editCustomer(*row);
    // When nothing was saved no load is expected, and isLoading() is false from the start. The
    // pause gives an unwanted read time to reach the log before it is counted.
    QTest::qWait(300);
    QTRY_VERIFY(!model_->isLoading());

    QCOMPARE(opened, QStringList{type});
    QCOMPARE(readsOf(fixture_->registerRequests()) - readsBefore, reads);
  }

  void shouldNotOpenARowWithoutItsRecord() {
    QWidget screen;
    screen.show();
    int views = 0;
    RegisterScreens::View view = [&views](QWidget*, const CustomerItem&) { ++views; };
    RegisterActions actions({.api = fixture_->api(), .screens = {.viewOrder = view, .viewRepair = view}}, *model_,
                            &screen);
    // An empty JSON object still makes a row, so it is viewCustomer() that has to notice the lack
    // of data and show the message instead of a view.
    const CustomerItem empty =
        CustomerItem::fromJson(std::make_shared<const Json>(Json::object()), "prescriptions").value();

    actions.viewCustomer(empty);

    QCOMPARE(views, 0);
    QVERIFY(shownTexts().contains("Customer data is incomplete"));
  }

 private:
  // Replies without suspending. init() sets answer_ back to true, so only a test that declines has
  // to change it.
  QCoro::Task<bool> ask() {
    ++asked_;
    co_return answer_;
  }

  void showFirstPage() {
    model_->loadRole();
    model_->fetchCustomers();
    QTRY_VERIFY(!model_->isLoading() && model_->rows().size() == 10);
  }

  // Members are destroyed in reverse order, so the deletion goes before the model, and the model
  // before the fixture whose API it uses.
  std::unique_ptr<RegisterFixture> fixture_;
  std::unique_ptr<CustomerRegisterModel> model_;
  std::unique_ptr<RegisterDeletion> deletion_;
  QList<RegisterNotice> notices_;
  int asked_ = 0;
  bool answer_ = true;
};

ZZ_TEST_ENTRY(register_actions_test) {
  // Created before the application and destroyed after it, so the private folders are in place for
  // as long as the application lives.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  RegisterActionsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_actions_test.moc"
