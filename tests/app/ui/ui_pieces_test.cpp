#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "ui/card.h"
#include "ui/floating_message.h"
#include "ui/icons.h"
#include "ui/look.h"
#include "ui/message_dialog.h"

using Tone = FloatingMessage::Tone;

Q_DECLARE_METATYPE(Tone)

// The shared pieces as a screen uses them.
class UiPiecesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Look::install(); }
  void cleanup() { Look::setZoom(1.0); }

  void shouldShowAMessageInItsToneForItsTime_data() {
    QTest::addColumn<Tone>("tone");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("success") << Tone::Success << "success" << 150;
    QTest::newRow("warning") << Tone::Warning << "warning" << 200;
    QTest::newRow("error") << Tone::Error << "error" << 150;
    QTest::newRow("plain") << Tone::Plain << "plain" << 100;
  }
  void shouldShowAMessageInItsToneForItsTime() {
    QFETCH(Tone, tone);
    QFETCH(QString, style);
    QFETCH(int, milliseconds);
    QWidget window;
    window.resize(600, 400);
    window.show();
    const QPointer<FloatingMessage> message = FloatingMessage::show(&window, QStringLiteral("Saved"), tone, milliseconds);
    QCOMPARE(message->property("tone").toString(), style);
    QCOMPARE(message->isError(), tone == Tone::Error);
    QVERIFY(message->isVisible());
    // Inside the window, above its bottom edge.
    QVERIFY(window.rect().contains(message->geometry()));
    QTRY_VERIFY_WITH_TIMEOUT(message.isNull(), milliseconds + 1000);
  }

  void shouldReplaceTheMessageStillShowing() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    const QPointer<FloatingMessage> first = FloatingMessage::show(&window, QStringLiteral("First"));
    const QPointer<FloatingMessage> second = FloatingMessage::show(&window, QStringLiteral("Second"), Tone::Error);
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());
  }

  // The till's messages wait their turn instead of replacing one another.
  void shouldShowQueuedMessagesOneAfterTheOther() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    const QPointer<FloatingMessage> first =
        FloatingMessage::queue(&window, QStringLiteral("Shift opened"), Tone::Success, ui::Icon::CheckCircle, 150);
    const QPointer<FloatingMessage> second =
        FloatingMessage::queue(&window, QStringLiteral("Printer offline"), Tone::Error, ui::Icon::ExclamationCircle, 150);
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(second->text().contains(QStringLiteral("Printer offline")));
    QTRY_VERIFY(first.isNull());
    QTRY_VERIFY(second->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 1500);
  }

  void shouldHaveEveryIconInTheIconFont() {
    const QFontMetrics metrics{QFont(ui::Icons::family())};
    for (int i = 0; i <= static_cast<int>(ui::Icon::Wrench); ++i) {
      const QString glyph = ui::glyph(static_cast<ui::Icon>(i));
      QVERIFY2(metrics.inFont(glyph.at(0)), qPrintable(QString::number(i)));
    }
  }

  // A dialog already open when the zoom changes takes the new size, and its window
  // follows its card.
  void shouldResizeAnOpenDialogWhenTheZoomChanges() {
    MessageDialog dialog(ui::Icon::InfoCircle, QStringLiteral("Stock counted"), QStringLiteral("Nothing is missing."),
                         QStringLiteral("Got it"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.card()->width(), MessageDialog::kCardWidth);
    Look::setZoom(1.5);
    QTRY_COMPARE(dialog.card()->width(), MessageDialog::kCardWidth * 3 / 2);
    QTRY_VERIFY(dialog.width() >= dialog.card()->width());
    QCOMPARE(dialog.titleLabel()->font().pixelSize(), 30);
  }
};

QTEST_MAIN(UiPiecesTest)
#include "ui_pieces_test.moc"
