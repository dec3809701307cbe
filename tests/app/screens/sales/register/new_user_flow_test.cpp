// A staff member's first shift at a new till of the demo shop and the owner's look at it
// afterwards, the whole way through the program's screens as a newcomer takes it: the
// demo sign-ins, the shift opened at the counter, a sale above the staff limit left
// pending, a sale made while the network is cut, the logout, the owner's replay of the
// outbox from the dashboard's badge, the register's search, a deletion with a reason, and
// the figures of the banner, the register, the Z report and the statement, which must
// agree.

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "backend_paths.h"
#include "build_paths.h"
#include "composition_root.h"
#include "core/navigator.h"
#include "features/auth/auth_wrapper.h"
#include "features/auth/sign_in_form.h"
#include "features/auth/sign_in_screen.h"
#include "http_test_client.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "private_user_folders.h"
#include "receipt_fakes.h"
#include "screens/dashboard/dashboard_header.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/sync_badge.h"
#include "screens/home/home_screen.h"
#include "screens/sales/register/sales_filter_panel.h"
#include "screens/sales/register/sales_register_view.h"
#include "screens/sales/register/sales_stats.h"
#include "screens/sales/register/sales_table.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "screens/sales/sale_form/sale_footer.h"
#include "screens/sales/sale_form/sale_item_row.h"
#include "screens/sales/sale_form/sale_print_question.h"
#include "screens/sales/sales_screen.h"
#include "screens/sales/staff_pos_locked_card.h"
#include "screens/sales/staff_pos_view.h"
#include "screens/sales/till/delete_reason_dialog.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "screens/sales/till/shift_banner.h"
#include "screens/sales/till/shift_open_dialog.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/receipts/shift_z_report.h"
#include "screenshot.h"
#include "shop_fixture.h"
#include "application_look.h"
#include "test_entries.h"
#include "top_level_windows.h"
#include "ui/busy_button.h"
#include "ui/kit_button.h"
#include "ui/text_field.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_delegate.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "zelvano_zoduza_app.h"

using Json = nlohmann::ordered_json;

namespace {

// The home menu's id of the sales page.
constexpr int kNewUserSalesPage = 4;
// The sales table's column of each row's actions.
constexpr int kNewUserActionsColumn = 7;
const QString kNewUserCustomer = QStringLiteral("Farah Siddiqui");
// The demo owner, who signs in through Firebase Authentication.
const QString kNewUserOwnerEmail = QStringLiteral("owner@demo-optics.test");
const QString kNewUserOwnerPassword = QStringLiteral("demo-owner-pass");

// The demo shop's figures of all its sales, asked with an owner's token of its own
// before the staff member's first shift.
std::optional<SalesStats> newUserStatsBefore(BackendProcess& backend) {
  const QString token = backend.createToken(QString::fromLatin1(ShopFixture::kDemoOwner),
                                            QString::fromLatin1(ShopFixture::kDemoShop), QStringLiteral("owner"));
  HttpTestClient client;
  QUrl url = backend.url(QStringLiteral("/api/sales/stats"));
  url.setQuery(QStringLiteral("user_id=%1&type=all").arg(QString::fromLatin1(ShopFixture::kDemoShop)));
  const HttpReply reply = client.send("GET", url, {}, {{"Authorization", "Bearer " + token.toUtf8()}});
  return reply.status == 200 ? SalesStats::read(reply.json()) : std::nullopt;
}

QString newUserIdOf(const Json& row) {
  const Json& id = row.at("id");
  return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
}

}  // namespace

class NewUserFlowTest : public QObject {
  Q_OBJECT

 public:
  explicit NewUserFlowTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::bundleAssetsDir());
    QVERIFY(folder_.isValid());
  }

  void cleanup() {
    app_.reset();
    TopLevelWindows::closeAll();
    root_.reset();
  }

  void shouldAgreeOnTheShiftAfterAPendingSaleAnOfflineSaleAReplayAndADeletion() {
    fixture_.reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    // As the start-up registers them.
    PosWriteInterceptor::install();
    const std::optional<SalesStats> before = newUserStatsBefore(fixture_.backend);
    QVERIFY(before);
    dialogs_->path = folder_.filePath(QStringLiteral("statement.pdf"));
    root_ = std::make_unique<CompositionRoot>(
        *fixture_.api, CompositionRoot::Plugins{.auth = fixture_.auth,
                                                .firestore = fixture_.firestore,
                                                .urlLauncher = launcher_,
                                                .connectivity = fixture_.sharedNetwork(),
                                                .fileDialogs = dialogs_,
                                                .printer = printer_});
    app_ = std::make_unique<ZelvanoZoduzaApp>(*root_);
    app_->resize(1366, 900);
    app_->show();
    QVERIFY(QTest::qWaitForWindowExposed(app_.get()));

    // The demo staff member signs in at a till the shop has never seen and opens the day.
    signIn(QString::fromLatin1(ShopFixture::kStaffEmail), QString::fromLatin1(ShopFixture::kStaffPassword));
    SalesScreen* page = salesPage();
    QVERIFY(page);
    StaffPosView* counter = page->staffView();
    QVERIFY(counter);
    QTRY_VERIFY(counter->isLocked());
    counter->lockedCard()->openButton()->click();
    ShiftOpenDialog* opening = nullptr;
    QTRY_VERIFY((opening = TopLevelWindows::visible<ShiftOpenDialog>("shiftOpenDialog")) != nullptr);
    opening->floatField()->selectAll();
    QTest::keyClicks(opening->floatField(), QStringLiteral("100"));
    opening->openButton()->click();
    QTRY_VERIFY(counter->isOpenForSale() && counter->saleForm() != nullptr);
    auto* form = qobject_cast<AddSaleForm*>(counter->saleForm());
    QVERIFY(form);

    // 200.00 off 1000.00 is above the demo staff limit of 15 %: she goes on without approval.
    const QString pendingSerial = form->serial();
    fillSale(*form, QStringLiteral("Frame"), QStringLiteral("1000"), QStringLiteral("200"), QStringLiteral("Cash"));
    pressSave(*form);
    ManagerOverrideDialog* approval = nullptr;
    QTRY_VERIFY((approval = TopLevelWindows::visible<ManagerOverrideDialog>("managerOverrideDialog")) != nullptr);
    approval->pendingButton()->click();
    QTRY_COMPARE(int(fixture_.requestsTo("POST", kSales).size()), 1);
    QTRY_VERIFY(form->serial() != pendingSerial);

    // The network drops the next sale; the network stack sends a request again once
    // when its connection was dropped.
    fixture_.backend.inject({{"path", kSales.toStdString()}, {"method", "POST"}, {"drop", true}, {"times", 2}});
    const QString offlineSerial = form->serial();
    fillSale(*form, QStringLiteral("Case"), QStringLiteral("500"), QString(), QStringLiteral("Card"));
    pressSave(*form);
    QTRY_VERIFY(form->serial() != offlineSerial);
    QCOMPARE(int(fixture_.requestsTo("POST", kSales).size()), 3);
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
    QVERIFY(!saveScreenshot(app_.get(), QStringLiteral("new_user_flow_counter")).isEmpty());

    // She logs out; the owner signs in at the same till and sends what waits from the
    // dashboard's sync badge.
    home()->showLogoutDialog();
    QDialog* logout = nullptr;
    QTRY_VERIFY((logout = TopLevelWindows::visible<QDialog>("logoutDialog")) != nullptr);
    logout->findChild<QPushButton*>(QStringLiteral("wipeSessionLogout"))->click();
    signIn(kNewUserOwnerEmail, kNewUserOwnerPassword);
    DashboardScreen* dashboard = nullptr;
    QTRY_VERIFY((dashboard = qobject_cast<DashboardScreen*>(home()->currentPage())) != nullptr);
    // On a slow machine the network's return may have sent it during the sign-in already.
    if (dashboard->header()->syncBadge()->count() == 1) {
      dashboard->header()->syncBadge()->click();
      // The replay's end refreshes the dashboard, and with it the badge.
      QTRY_COMPARE(dashboard->refreshCount(), 1);
    }
    QTRY_COMPARE(dashboard->header()->syncBadge()->count(), 0);
    QVERIFY(ShopFixture::outbox().empty());

    // The register, searched for the customer, shows both sales once.
    SalesRegisterView* sales = registerPage();
    QVERIFY(sales);
    searchFor(*sales, kNewUserCustomer);
    QTRY_COMPARE(sales->model().rows().size(), 2);
    QCOMPARE(sales->model().total(), 2);
    QStringList serials;
    int offlineRow = -1;
    QString offlineSale;
    for (int row = 0; row < sales->model().rows().size(); ++row) {
      const Json& sale = sales->model().rows().at(row);
      serials << QString::fromStdString(sale.at("serial").get<std::string>());
      if (serials.last() == offlineSerial) {
        offlineRow = row;
        offlineSale = newUserIdOf(sale);
      } else {
        QCOMPARE(sale.value("discount_approval", Json()), Json("pending"));
      }
    }
    serials.sort();
    QStringList expected{pendingSerial, offlineSerial};
    expected.sort();
    QCOMPARE(serials, expected);
    QVERIFY(!saveScreenshot(app_.get(), QStringLiteral("new_user_flow_register")).isEmpty());

    // The owner deletes the offline sale with the row's delete action and a reason.
    pressRowAction(*sales->table()->view(), offlineRow, QStringLiteral("delete"));
    QWidget* confirm = nullptr;
    QTRY_VERIFY((confirm = TopLevelWindows::visible<QWidget>("confirmDeleteDialog")) != nullptr);
    confirm->findChild<KitButton*>(QStringLiteral("confirmDelete"))->click();
    DeleteReasonDialog* why = nullptr;
    QTRY_VERIFY((why = TopLevelWindows::visible<DeleteReasonDialog>("deleteReasonDialog")) != nullptr);
    why->reasonBox()->setCurrentIndex(why->reasonBox()->findData(DeleteReason::kOther));
    QTest::keyClicks(why->noteField(), QStringLiteral("Sold twice"));
    why->confirmButton()->click();
    QTRY_COMPARE(int(fixture_.requestsTo("DELETE", kSales + '/' + offlineSale).size()), 1);
    const Json deletion = fixture_.requestsTo("DELETE", kSales + '/' + offlineSale).at(0);
    const QString query = QString::fromStdString(deletion.at("query").get<std::string>());
    QVERIFY2(query.contains(QStringLiteral("reason_code=other")), qPrintable(query));
    QTRY_COMPARE(sales->model().rows().size(), 1);
    QCOMPARE(sales->model().total(), 1);

    // Back on the sales page, the banner shows the two bills, the card one voided. The
    // demo shop adds 8.25 % sales tax: 800.00 and 66.00 in cash, 500.00 and 41.25 by card.
    home()->navigateTo(0);
    QTRY_VERIFY(qobject_cast<DashboardScreen*>(home()->currentPage()) != nullptr);
    sales = registerPage();
    QVERIFY(sales);
    auto* banner = qobject_cast<ShiftBanner*>(sales->banner());
    QVERIFY(banner);
    QTRY_VERIFY(!banner->isLoading() && banner->state() && banner->state()->summary);
    const ShiftSummary bannerFigures = *banner->state()->summary;
    QCOMPARE(bannerFigures.bills, 2);
    QCOMPARE(bannerFigures.voidCount, 1);
    QCOMPARE(bannerFigures.voidAmount, 54125);
    QCOMPARE(bannerFigures.card, 0);
    QCOMPARE(bannerFigures.cash, 86600);
    const qint64 kept = bannerFigures.net - bannerFigures.voidAmount;
    QCOMPARE(kept, 86600);

    // The register's figures grew by what the shift kept.
    const ApiResult figures = QCoro::waitFor(fixture_.api->get(
        QStringLiteral("/api/sales/stats"), Json{{"user_id", ShopFixture::kDemoShop}, {"type", "all"}}));
    QVERIFY(figures.ok());
    const std::optional<SalesStats> after = SalesStats::read(figures.value().body);
    QVERIFY(after);
    QCOMPARE(after->amountSold - before->amountSold, kept);
    QCOMPARE(after->revenue - before->revenue, kept);

    // The Z report of the shift, as the backend lists it.
    const ApiResult shifts =
        QCoro::waitFor(fixture_.api->get(QStringLiteral("/api/shifts"), Json{{"user_id", ShopFixture::kDemoShop}}));
    QVERIFY(shifts.ok());
    const std::string shiftUuid = banner->state()->shift->at("shift_uuid").get<std::string>();
    Json shift;
    for (const Json& listed : shifts.value().body.at("data")) {
      if (listed.value("shift_uuid", std::string()) == shiftUuid) {
        shift = listed;
      }
    }
    QVERIFY2(!shift.is_null(), shiftUuid.c_str());
    const QString currency = root_->currency().currency();
    const ExportResult zReport = ShiftZReport::generateShiftZReport(currency, shift, nullptr).file;
    QVERIFY(!zReport.path().isEmpty());
    // The report's net cash is the float and the drawer's cash the banner counts.
    QCOMPARE(bannerFigures.expectedCash(), 96600);
    const QString zText = PdfProbe(zReport.path()).layoutText(1);
    const QString money = QRegularExpression::escape(currency) + QStringLiteral("\\s?");
    // Its lines add up: the float, the cash sales before their discount, less the discount.
    for (const QString& line : {QStringLiteral("Total sales\\s+") + money + QStringLiteral("1,066\\.00"),
                                QStringLiteral("Discount given\\s+- ") + money + QStringLiteral("200\\.00"),
                                QStringLiteral("NET CASH\\s+") + money + QStringLiteral("966\\.00")}) {
      QVERIFY2(zText.contains(QRegularExpression(line)), qPrintable(zText));
    }

    // The statement of the customer's sales, from the register's button.
    searchFor(*sales, kNewUserCustomer);
    QTRY_COMPARE(sales->model().rows().size(), 1);
    pressStatementButton(*sales);
    QTRY_COMPARE(launcher_->files, QStringList{*dialogs_->path});
    // The inflow, the closing cash and the one row left.
    const QString text = PdfProbe(*dialogs_->path).text();
    QVERIFY2(text.count(QStringLiteral("866.00")) == 3 && text.contains(pendingSerial) && !text.contains(offlineSerial),
             qPrintable(text));
  }

 private:
  SignInForm* signInForm() const {
    QWidget* top = app_->navigator()->top();
    if (auto* gate = qobject_cast<AuthWrapper*>(top)) {
      top = gate->currentPage();
    }
    auto* screen = qobject_cast<SignInScreen*>(top);
    return screen != nullptr ? screen->form() : nullptr;
  }

  HomeScreen* home() const { return qobject_cast<HomeScreen*>(app_->navigator()->top()); }

  // Types the account into the sign-in page and waits for the home screen.
  void signIn(const QString& email, const QString& password) {
    SignInForm* form = nullptr;
    QTRY_VERIFY((form = signInForm()) != nullptr);
    form->emailField()->input()->setText(email);
    form->passwordField()->input()->setText(password);
    form->signInButton()->click();
    QTRY_VERIFY(home() != nullptr);
  }

  // The sales page from the menu; null when it does not come.
  SalesScreen* salesPage() const {
    home()->navigateTo(kNewUserSalesPage);
    static_cast<void>(
        QTest::qWaitFor([this] { return qobject_cast<SalesScreen*>(home()->currentPage()) != nullptr; }));
    return qobject_cast<SalesScreen*>(home()->currentPage());
  }

  // The owner's register with its first page loaded; null when it does not come.
  SalesRegisterView* registerPage() const {
    SalesScreen* page = salesPage();
    SalesRegisterView* view = page != nullptr ? page->registerView() : nullptr;
    if (view == nullptr || !QTest::qWaitFor([view] { return !view->model().isLoading(); })) {
      return nullptr;
    }
    return view;
  }

  // Types the search and waits for the list it loads.
  void searchFor(SalesRegisterView& view, const QString& text) const {
    const std::size_t loads = fixture_.requestsTo("GET", kSales).size();
    QLineEdit* search = view.panel()->searchField()->editor();
    search->setFocus();
    QTest::keyClicks(search, text);
    QTRY_VERIFY(fixture_.requestsTo("GET", kSales).size() > loads);
    QTRY_VERIFY(!view.model().isSearchPending() && !view.model().isLoading());
    QCOMPARE(view.model().lastSearched(), text);
  }

  // The customer, one item, the discount and the payment as a cashier types and picks them.
  static void fillSale(AddSaleForm& form, const QString& item, const QString& price, const QString& discount,
                       const QString& method) {
    QTest::keyClicks(form.nameField(), kNewUserCustomer);
    SaleItemRow* row = form.rowWidgets().first();
    QTest::keyClicks(row->searchField(), item);
    row->priceField()->selectAll();
    QTest::keyClicks(row->priceField(), price);
    if (!discount.isEmpty()) {
      form.footer()->discountField()->selectAll();
      QTest::keyClicks(form.footer()->discountField(), discount);
    }
    QComboBox* payment = form.paymentBox();
    payment->setCurrentIndex(payment->findData(method));
  }

  // The save button, then "No" to the printing question.
  static void pressSave(AddSaleForm& form) {
    form.footer()->saveButton()->click();
    QDialog* question = nullptr;
    QTRY_VERIFY((question = TopLevelWindows::visible<QDialog>(SalePrintQuestion::kObjectName)) != nullptr);
    question->findChild<KitButton*>(SalePrintQuestion::kNoName)->click();
  }

  // Clicks a row's action where the table draws it.
  static void pressRowAction(AppTableView& table, int row, const QString& action) {
    const QModelIndex cell = table.model()->index(row, kNewUserActionsColumn);
    table.scrollTo(cell);
    const auto* model = qobject_cast<const AppTableModel*>(table.model());
    QVERIFY(model);
    const QList<AppRowAction> actions = model->rowActions(cell);
    qsizetype position = -1;
    for (qsizetype i = 0; i < actions.size(); ++i) {
      if (actions.at(i).id == action) {
        position = i;
      }
    }
    QVERIFY(position >= 0);
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.rect = table.visualRect(cell);
    option.widget = &table;
    option.direction = table.layoutDirection();
    const QList<QRectF> boxes = AppTableDelegate::actionBoxes(option, cell);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, boxes.at(position).center().toPoint());
  }

  void pressStatementButton(SalesRegisterView& view) const {
    const QString label = l10n::text("export_statement_pdf");
    for (KitButton* button : view.findChildren<KitButton*>()) {
      if (button->text() == label) {
        button->click();
        return;
      }
    }
    QFAIL("no statement button");
  }

  ShopFixture& fixture_;
  QTemporaryDir folder_;
  std::shared_ptr<ChosenFileDialogs> dialogs_ = std::make_shared<ChosenFileDialogs>();
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
  std::shared_ptr<RecordingPrinter> printer_ = std::make_shared<RecordingPrinter>();
  std::unique_ptr<CompositionRoot> root_;
  std::unique_ptr<ZelvanoZoduzaApp> app_;
};

ZZ_TEST_ENTRY(new_user_flow_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  NewUserFlowTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}
#include "new_user_flow_test.moc"
