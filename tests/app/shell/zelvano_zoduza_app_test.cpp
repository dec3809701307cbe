/*
 * Runs the whole application widget against a shop fixture: the session gate, signing in, the home
 * page, the register with a receipt, logout, and a stored session that the backend refuses. A case
 * builds a composition root from the fixture's services and then the application on top of it, so
 * that the root outlives what uses it. Pages are reached through the application's navigator or
 * the global key, which must name the same one. The fixture is shared and reset before each case.
 * Pages that follow asynchronous work are awaited with the QTRY macros, as they are not there yet
 * when the triggering call returns.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app_root_view.h"
#include "build_paths.h"
#include "composition_root.h"
#include "log_capture.h"
#include "core/navigator.h"
#include "core/navigator_key.h"
#include "features/auth/auth_wrapper.h"
#include "ui/busy_button.h"
#include "ui/text_field.h"
#include "features/auth/sign_in_form.h"
#include "features/auth/sign_in_screen.h"
#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "platform/settings_keys.h"
#include "private_user_folders.h"
#include "screens/customers/receipt/customer_detail_screen.h"
#include "screens/customers/register/actions/register_actions.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/search_customer_screen.h"
#include "screens/home/home_screen.h"
#include "screens/receipts/receipt_frame.h"
#include "screenshot.h"
#include "services/http/session_token.h"
#include "ui/message_dialog.h"
#include "shop_fixture.h"
#include "ui/look.h"
#include "zelvano_zoduza_app.h"
#include "test_entries.h"

class ZelvanoZoduzaAppTest : public QObject {
  Q_OBJECT

 public:
  explicit ZelvanoZoduzaAppTest(ShopFixture& fixture) : fixture_(fixture) {}

 private:
  // Waits until the gate shows the sign-in page, fills in the fixture's staff account and clicks.
  // It returns right after the click, when the sign-in may still be running, so the caller has to
  // wait for the home page.
  static void signInAsDemoStaff(ZelvanoZoduzaApp& app) {
    const auto* gate = qobject_cast<AuthWrapper*>(app.navigator()->top());
    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate->currentPage()));
    SignInForm* form = qobject_cast<SignInScreen*>(gate->currentPage())->form();
    form->emailField()->input()->setText(QString::fromLatin1(ShopFixture::kStaffEmail));
    form->passwordField()->input()->setText(QString::fromLatin1(ShopFixture::kStaffPassword));
    form->signInButton()->click();
  }

 private slots:
  void init() { fixture_.reset(); }

  void shouldStartAtTheSessionGateAndBeTheRootNavigator() {
    CompositionRoot root(*fixture_.api, {fixture_.auth, fixture_.firestore, nullptr, nullptr});
    ZelvanoZoduzaApp app(root);
    QCOMPARE(navigatorKey.navigator(), app.navigator());
    QVERIFY(qobject_cast<AuthWrapper*>(app.navigator()->top()));
  }

  void shouldOpenHomeByNameWithTheStoredShop() {
    // The route below is opened by its name alone and carries no shop, so what the home page shows
    // has to come from these settings. They are saved before the application is built.
    SettingsStore::instance().set(keys::shopName, QStringLiteral("Lens Hub"));
    SettingsStore::instance().set(keys::accountType, QStringLiteral("owner"));
    CompositionRoot root(*fixture_.api, {fixture_.auth, fixture_.firestore, nullptr, nullptr});
    ZelvanoZoduzaApp app(root);
    app.navigator()->replaceNamed(QStringLiteral("/home"));
    const auto* home = qobject_cast<HomeScreen*>(app.navigator()->top());
    QVERIFY(home);
    QCOMPARE(home->shopName(), QStringLiteral("Lens Hub"));
    QCOMPARE(home->role(), QStringLiteral("owner"));
  }

  void shouldLeaveOnlyTheSignInPageAfterLogoutFromAnyDepth() {
    CompositionRoot root(*fixture_.api, {fixture_.auth, fixture_.firestore, nullptr, nullptr});
    ZelvanoZoduzaApp app(root);
    app.navigator()->replaceNamed(QStringLiteral("/home"));
    // A plain widget stands for any page opened above home, so that the replacement has more than
    // the top page to clear. Replacing just the top would leave a depth of 2.
    app.navigator()->push(new QWidget());
    navigatorKey.navigator()->replaceAllNamed(QStringLiteral("/sign-in"));
    QCOMPARE(app.navigator()->depth(), 1);
    QVERIFY(qobject_cast<SignInScreen*>(app.navigator()->top()));
  }

  // The whole way in, as a newcomer takes it against the demo shop.
  void shouldSignTheDemoStaffInToTheHomeScreen() {
    CompositionRoot root(*fixture_.api, {fixture_.auth, fixture_.firestore, nullptr, nullptr});
    ZelvanoZoduzaApp app(root);
    app.resize(1000, 700);
    app.show();

    signInAsDemoStaff(app);

    QTRY_VERIFY(qobject_cast<HomeScreen*>(app.navigator()->top()));
    // After a fresh sign-in the home page is itself the top of the navigator and the gate is gone.
    // With a stored session, as in the renewal case, the gate stays on top and holds the home page
    // as its current page.
    QCOMPARE(app.navigator()->depth(), 1);
    QCOMPARE(qobject_cast<HomeScreen*>(app.navigator()->top())->shopName(), QStringLiteral("Demo Optics"));
    QCOMPARE(ShopFixture::sessionFaults(), QStringList());
    QVERIFY(!saveScreenshot(&app, QStringLiteral("app_home_after_staff_sign_in")).isEmpty());
  }

  // The demo shop's register as its staff first opens it: orders and repair jobs, no deleting.
  void shouldShowTheDemoRegisterToItsStaff() {
    CompositionRoot root(*fixture_.api, {fixture_.auth, fixture_.firestore, nullptr, nullptr});
    ZelvanoZoduzaApp app(root);
    app.resize(1440, 900);
    app.show();
    signInAsDemoStaff(app);
    QTRY_VERIFY(qobject_cast<HomeScreen*>(app.navigator()->top()));
    auto* home = qobject_cast<HomeScreen*>(app.navigator()->top());

    // Index 2 is the register, as the wait below confirms.
    home->navigateTo(2);

    QTRY_VERIFY(qobject_cast<SearchCustomerScreen*>(home->currentPage()));
    const auto* screen = qobject_cast<SearchCustomerScreen*>(home->currentPage());
    // A model that has not begun to load is not loading either, so the total is awaited too. The
    // checks on the rows would mean little on an empty register.
    QTRY_VERIFY(!screen->model()->isLoading() && screen->model()->total() > 0);
    QCOMPARE(screen->model()->role(), QStringLiteral("staff"));
    QVERIFY(!screen->model()->canDelete());
    // A set drops repeats: two orders and one repair job give the same two kinds as one of each.
    // The comparison thus asks that both kinds occur and no third one does, whatever the number of
    // rows.
    QSet<QString> kinds;
    for (const CustomerItem& row : screen->model()->rows()) {
      kinds << row.type;
    }
    QCOMPARE(kinds, (QSet<QString>{"prescriptions", "repairing"}));
    QVERIFY(!saveScreenshot(&app, QStringLiteral("app_register_demo_staff")).isEmpty());

    // Viewing an order opens its receipt over the register, with the row's record.
    const std::vector<CustomerItem>& rows = screen->model()->rows();
    const auto order = std::find_if(rows.cbegin(), rows.cend(),
                                    [](const CustomerItem& row) { return row.type == u"prescriptions"; });
    QVERIFY(order != rows.cend());
    screen->actions()->viewCustomer(*order);
    QTRY_VERIFY(qobject_cast<CustomerDetailScreen*>(app.navigator()->top()));
    const auto* receipt = qobject_cast<CustomerDetailScreen*>(app.navigator()->top());
    // Compared by value with the record behind the row, so a receipt opened for another order
    // would fail here.
    QCOMPARE(receipt->record(), *order->raw);
    QTRY_VERIFY(receipt->frame()->isShowingReceipt());
    QTest::qWait(100);  // the cards laid out
    QVERIFY(!saveScreenshot(&app, QStringLiteral("app_order_receipt_from_register")).isEmpty());
  }

  void shouldShowTheSignInPageInTheFrame_data() {
    QTest::addColumn<QString>("language");
    // One language for each reading direction, so the frame is also seen mirrored.
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
  }

  void shouldShowTheSignInPageInTheFrame() {
    QFETCH(QString, language);
    // The direction is asked of the localizer, so the language has to be loaded first. Both are
    // set before the application is built, which lets its widgets start out in them.
    QVERIFY(Localizer::instance().load(language));
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    CompositionRoot root(*fixture_.api, {fixture_.auth, fixture_.firestore, nullptr, nullptr});
    ZelvanoZoduzaApp app(root);
    app.resize(1280, 720);
    app.show();
    const auto* gate = qobject_cast<AuthWrapper*>(app.navigator()->top());
    QTRY_VERIFY(qobject_cast<SignInScreen*>(gate->currentPage()));
    QVERIFY(!saveScreenshot(&app, QStringLiteral("app_sign_in_") + language).isEmpty());
    // Language and direction belong to the process and not to this case. The entry function loads
    // English just once, so the cases that follow rely on this.
    Localizer::instance().load(QStringLiteral("en"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  // A stored session whose token the backend has revoked: the pages still open on what
  // the cache holds, the user is told once, however many reads are refused, and the
  // button ends the session as a logout does (the outbox kept) on the sign-in page alone.
  void shouldTellOnceThatTheSignInMustBeRenewed() {
    // The session is stored first and its token then swapped for the revoked one, so the
    // application finds a signed-in user whose token is refused. The outbox entry is there to be
    // counted after the logout.
    fixture_.signIn();
    SessionToken::set(fixture_.revokedToken());
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("unsent")));
    auto composition =
        std::make_unique<CompositionRoot>(*fixture_.api, CompositionRoot::Plugins{fixture_.auth, fixture_.firestore, nullptr, nullptr});
    // Taken before the pointer is moved into the view. The move changes the owner and not the
    // object, so the reference holds for as long as the view keeps the root.
    CompositionRoot& root = *composition;
    // Capturing starts before the view exists, so that messages logged during its construction are
    // covered as well.
    LogCapture log;
    AppRootView view(std::move(composition));
    view.resize(1000, 700);
    view.show();
    view.present(new ZelvanoZoduzaApp(root));

    QTRY_VERIFY(view.sessionNotice() != nullptr);
    const auto* gate = qobject_cast<AuthWrapper*>(navigatorKey.navigator()->top());
    QTRY_VERIFY(qobject_cast<HomeScreen*>(gate->currentPage()));
    // One more refused read while the notice is open. It still succeeds, from the cache, and the
    // events are processed before the dialogs are counted, so that a second notice would have had
    // its chance to appear.
    const ApiResult refusedAgain = QCoro::waitFor(fixture_.api->get(QStringLiteral("/api/sales")));
    QVERIFY(refusedAgain.ok());
    QCoreApplication::processEvents();
    const auto* notice = qobject_cast<MessageDialog*>(view.sessionNotice());
    QVERIFY(notice);
    QCOMPARE(view.window()->findChildren<MessageDialog*>().size(), 1);
    QCOMPARE(notice->titleLabel()->text(), l10n::text("session_renewal_title"));
    // A refused token is an answer from the backend, so the log must not report it as out of
    // reach.
    QVERIFY(!log.mentions(QStringLiteral("could not be reached")));
    QVERIFY(!saveScreenshot(notice->window(), QStringLiteral("app_session_renewal_notice")).isEmpty());

    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);

    QTRY_VERIFY(qobject_cast<SignInScreen*>(navigatorKey.navigator()->top()));
    QCOMPARE(navigatorKey.navigator()->depth(), 1);
    // The unsent entry and the terminal's device id survive the end of the session, while the
    // user's id and the token go.
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
    QCOMPARE(ShopFixture::stored(QStringLiteral("uid")), std::nullopt);
    QCOMPARE(ShopFixture::stored(QStringLiteral("device_id")), std::optional(QString::fromLatin1(ShopFixture::kTerminal)));
    QVERIFY(SessionToken::current().isEmpty());
    QTRY_VERIFY(view.sessionNotice() == nullptr);
    // The pages the sign-in page replaced go while what they use is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  // Borrowed from the entry function, which declares the fixture before the test object and so
  // destroys it after.
  ShopFixture& fixture_;
};

// The test object takes the fixture in its constructor, so both are built by hand here. The order
// matters: the user folders come first and go last, the QApplication exists before any widget or
// look, and the assets path is set before the language is loaded.
ZZ_TEST_ENTRY(zelvano_zoduza_app_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  Localizer::instance().load(QStringLiteral("en"));
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::sourceAssetsDir());
  Look::install();
  ShopFixture fixture;
  ZelvanoZoduzaAppTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "zelvano_zoduza_app_test.moc"
