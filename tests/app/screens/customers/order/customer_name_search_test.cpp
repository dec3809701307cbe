#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "order_screen_fixture.h"
#include "private_user_folders.h"
#include "screens/customers/order/form/customer_form.h"
#include "screens/customers/order/form/customer_info_section.h"
#include "screens/customers/order/form/customer_name_search.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screenshot.h"
#include "test_entries.h"

// The order form's customer name with its suggestions on screen, against the local
// backend with the shop's earlier orders, under a back button as its page has: the list
// never stands in the way of the fields under it, and the keyboard and the mouse leave
// it as they leave any field.
class CustomerNameSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    fixture_ = std::make_unique<OrderScreenFixture>();
  }

  void init() {
    fixture_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    fixture_->addShopStock();  // earlier orders: the recent customers
    form_ = new CustomerForm({}, fixture_->services(), {});
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    back_ = new QPushButton(QStringLiteral("Back"));
    back_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(back_);
    layout->addWidget(form_);
    window_->resize(1440, 1320);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form_->model().state()._isInitialized, kFirstLoadsMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->model().state()._recentCustomers.isEmpty(), kFirstLoadsMs);
  }

  void cleanup() { window_.reset(); }
  void cleanupTestCase() { fixture_.reset(); }

  // A name no customer has: the list closes, and the WhatsApp field under where it was
  // takes the click and the number typed next.
  void shouldLeaveTheFieldsUnderItFreeWhenNothingIsFound_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("two letters, among the recent customers") << "Qx";
    QTest::newRow("a whole name, searched on the backend") << "Amina Test";
  }
  void shouldLeaveTheFieldsUnderItFreeWhenNothingIsFound() {
    QFETCH(QString, typed);
    CustomerNameSearch* name = form_->customer()->name();
    QTest::mouseClick(name->input(), Qt::LeftButton);
    QTRY_VERIFY(name->dropdown()->isOpen());  // the recent customers
    type(typed);
    QTRY_VERIFY(!name->dropdown()->isOpen());

    QLineEdit* whatsapp = OrderFields::lineOf(form_->customer()->whatsapp());
    QTest::mouseClick(whatsapp, Qt::LeftButton);
    type(QStringLiteral("03001112233"));

    QCOMPARE(whatsapp->text(), QStringLiteral("03001112233"));
    QCOMPARE(name->input()->text(), typed);
    QCOMPARE(form_->model().state()._whatsappController, QStringLiteral("03001112233"));
  }

  // Tab and Escape leave the open list as they leave any field; what was typed stays.
  void shouldLeaveTheListByTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onToWhatsApp");
    QTest::newRow("tab") << int(Qt::Key_Tab) << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << false;
  }
  void shouldLeaveTheListByTheKeyboard() {
    QFETCH(int, key);
    QFETCH(bool, onToWhatsApp);
    CustomerNameSearch* name = form_->customer()->name();
    QLineEdit* whatsapp = OrderFields::lineOf(form_->customer()->whatsapp());
    QTest::mouseClick(name->input(), Qt::LeftButton);
    type(QStringLiteral("Ay"));
    QTRY_VERIFY(name->dropdown()->isOpen());  // Ayesha

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key));  // to the focus

    QVERIFY(!name->dropdown()->isOpen());
    QCOMPARE(QApplication::focusWidget(), onToWhatsApp ? whatsapp : name->input());
    QVERIFY(window_->isVisible());
    type(QStringLiteral("5"));
    QCOMPARE(name->input()->text(), onToWhatsApp ? QStringLiteral("Ay") : QStringLiteral("Ay5"));
    QCOMPARE(whatsapp->text(), onToWhatsApp ? QStringLiteral("5") : QString());
  }

  // A press outside the open list closes it and reaches the widget pressed, one that
  // takes no focus included (the page's back button, say).
  void shouldCloseOnAPressOutside() {
    CustomerNameSearch* name = form_->customer()->name();
    QTest::mouseClick(name->input(), Qt::LeftButton);
    QTRY_VERIFY(name->dropdown()->isOpen());
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("customer_name_suggestions_en")).isEmpty());
    QSignalSpy pressed(back_, &QPushButton::clicked);

    QTest::mouseClick(back_, Qt::LeftButton);

    QVERIFY(!name->dropdown()->isOpen());
    QCOMPARE(pressed.size(), 1);
  }

 private:
  // Keys to the widget with the focus, as typing does.
  static void type(const QString& text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }

  std::unique_ptr<OrderScreenFixture> fixture_;
  std::unique_ptr<QWidget> window_;
  CustomerForm* form_ = nullptr;
  QPushButton* back_ = nullptr;
};

ZZ_TEST_ENTRY(customer_name_search_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  CustomerNameSearchTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "customer_name_search_test.moc"
