#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "screenshot.h"
#include "ui/card.h"
#include "ui/compositing.h"
#include "ui/look.h"
#include "ui/message_dialog.h"
#include "test_entries.h"

// Run on an X server without a compositing manager (xvfb-run), as many desktops are:
// there the transparent margin a dialog keeps for its shadow is drawn black.
class CardDialogX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      QSKIP("needs an X server");
    }
    Look::install();
  }

  void shouldFillTheWindowWithTheCardWithoutACompositor() {
    QVERIFY(!Compositing::isActive());
    MessageDialog dialog(ui::Icon::ExclamationCircle, QStringLiteral("Login Failed"),
                         QStringLiteral("Please check your details and try again."), QStringLiteral("Got it"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    QVERIFY(!dialog.floatsOnShadow());
    QVERIFY(!dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.card()->geometry(), dialog.rect());

    // What the X server shows, corners included.
    const QImage shown =
        dialog.screen()->grabWindow(0, dialog.x(), dialog.y(), dialog.width(), dialog.height()).toImage();
    QVERIFY(shown.save(screenshotPath(QStringLiteral("card_dialog_x11"))));
    QVERIFY(darkCorners(shown).isEmpty());
  }
};

ZZ_TEST_MAIN(card_dialog_x11_test, CardDialogX11Test)
#include "card_dialog_x11_test.moc"
