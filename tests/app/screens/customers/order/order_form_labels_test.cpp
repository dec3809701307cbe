/*
 * Builds a whole order form in a new window for each pair of language and zoom, waits until it has
 * initialised, then measures the pupillary distance label against the room it got. The fixture is
 * made once and reset before each row. Language and zoom are set before the form is built, so it
 * is laid out with them from the start.
 */
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "order_screen_fixture.h"
#include "private_user_folders.h"
#include "screens/customers/eye_cards/ipd_card.h"
#include "screens/customers/order/form/customer_form.h"
#include "screenshot.h"
#include "ui/look.h"
#include "test_entries.h"

// The order form's measurement labels on screen, in English and Arabic, at the natural
// size and at the largest zoom: each shows its whole name in the width the form gives it.
class OrderFormLabelsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    fixture_ = std::make_unique<OrderScreenFixture>();
  }
  void init() { fixture_->reset(); }
  // The zoom belongs to Look and not to the window, so it has to be put back by hand; otherwise
  // the next row would start with it.
  void cleanup() {
    window_.reset();
    Look::setZoom(1.0);
  }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldShowThePupillaryDistanceWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    for (const char* language : {"en", "ar"}) {
      for (const double zoom : {1.0, 2.0}) {
        // The zoom times 75 goes into the name: 1.0 gives en_75 and 2.0 gives en_150. The
        // screenshots use the same number, so each row has its own picture.
        QTest::addRow("%s_%d", language, static_cast<int>(zoom * 75)) << QString::fromLatin1(language) << zoom;
      }
    }
  }
  void shouldShowThePupillaryDistanceWhole() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(zoom);
    auto* form = new CustomerForm({}, fixture_->services(), {});
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the window the form's parent, so resetting window_ deletes the form too.
    layout->addWidget(form);
    window_->resize(1440, 1320);  // as the order form's other tests show it
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->model().state()._isInitialized, kFirstLoadsMs);
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("order_form_labels_%1_%2").arg(language).arg(int(zoom * 75)))
                 .isEmpty());

    const IpdCard* card = form->findChild<IpdCard*>();
    QVERIFY(card);
    const QString text = Localizer::instance().text(QStringLiteral("pupillary_distance_ipd"));
    const QLabel* name = nullptr;
    // The loop runs through all the labels, so the last one with this text wins; name stays null
    // if there is none.
    for (const QLabel* label : card->findChildren<QLabel*>()) {
      name = label->text() == text ? label : name;
    }
    QVERIFY(name);
    // The whole text, wrapped at the label's width, within the label.
    const QRect area = name->contentsRect();
    // The result is not cut to the area: text that needs three lines comes back taller than a
    // label with room for two, and a word too long to wrap comes back wider.
    const QRect needed = name->fontMetrics().boundingRect(area, Qt::TextWordWrap, name->text());
    QVERIFY2(needed.width() <= area.width() && needed.height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(area.width())
                            .arg(area.height())));
  }

 private:
  std::unique_ptr<OrderScreenFixture> fixture_;
  std::unique_ptr<QWidget> window_;
};

ZZ_TEST_ENTRY(order_form_labels_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  OrderFormLabelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "order_form_labels_test.moc"
