#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "screenshot.h"
#include "ui/colors.h"
#include "ui/compositing.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

// The kit's dialog on an X server without a compositing manager (xvfb-run): the card
// fills the window, and its header band is square like the card, so no corner shows
// black or white.
class AppDialogX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      QSKIP("needs an X server");
    }
    Look::install();
  }

  void shouldDrawASquareCardWithoutACompositor() {
    QVERIFY(!Compositing::isActive());
    QPointer<AppDialog> dialog = new AppDialog({.title = QStringLiteral("Edit frame"),
                                                .subtitle = QStringLiteral("Ray-Ban RB2140"),
                                                .icon = ui::Icon::Pencil,
                                                .color = ui::colors::accent,
                                                .child = new QLabel(QStringLiteral("Black, 50-22")),
                                                .actions = {AppButtons::primary(QStringLiteral("Save"), [] {})},
                                                .maxWidth = 480});
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    QVERIFY(!dialog->floatsOnShadow());
    const QImage shown =
        dialog->screen()->grabWindow(0, dialog->x(), dialog->y(), dialog->width(), dialog->height()).toImage();
    QVERIFY(shown.save(screenshotPath(QStringLiteral("app_dialog_x11"))));
    QVERIFY(darkCorners(shown).isEmpty());
    // The band reaches into the top corners.
    QCOMPARE(QColor(shown.pixel(3, 3)), QColor::fromRgba(ui::colors::surfaceTint));
    dialog->close();
  }
};

ZZ_TEST_MAIN(app_dialog_x11_test, AppDialogX11Test)
#include "app_dialog_x11_test.moc"
