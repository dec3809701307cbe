/*
 * Exercises the shared widgets and painting helpers: floating messages, the icon font, dialogs
 * under zoom, Enter and focus in forms, label direction, soft shadows and amount entry. The look
 * is installed once, and the zoom goes back to 1 after each case, because it is global and would
 * change the sizes the next one measures. Several cases are driven by a table: the slot ending in
 * _data fills the rows, and the slot of the same name runs once for each. Messages are held in a
 * QPointer, which turns null on deletion, so their end can be observed without touching a deleted
 * widget.
 */
#include <QFontMetrics>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "l10n/typed_money.h"
#include "ui/amount_validator.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/floating_message.h"
#include "ui/form_keyboard.h"
#include "ui/icons.h"
#include "ui/look.h"
#include "ui/message_dialog.h"
#include "ui/painting.h"
#include "test_entries.h"

using Tone = FloatingMessage::Tone;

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
    // The message has to delete itself when its time is up. The extra second leaves room for
    // closing: one of 150 ms must be gone within 1150 ms.
    QTRY_VERIFY_WITH_TIMEOUT(message.isNull(), milliseconds + 1000);
  }

  void shouldReplaceTheMessageStillShowing() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    const QPointer<FloatingMessage> first = FloatingMessage::show(&window, QStringLiteral("First"));
    const QPointer<FloatingMessage> second = FloatingMessage::show(&window, QStringLiteral("Second"), Tone::Error);
    // The first message must be deleted and not just hidden, and the second must still be showing
    // by then.
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());
  }

  // The till's messages wait their turn instead of replacing one another.
  void shouldShowQueuedMessagesOneAfterTheOther() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    // Queueing hands back the widget at once, even when its turn has not come: the second message
    // exists with its text set, but hidden, while the first is up.
    const QPointer<FloatingMessage> first =
        FloatingMessage::queue(&window, QStringLiteral("Shift opened"), Tone::Success, ui::Icon::CheckCircle, 150);
    const QPointer<FloatingMessage> second =
        FloatingMessage::queue(&window, QStringLiteral("Printer offline"), Tone::Error, ui::Icon::ExclamationCircle, 150);
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(second->text().contains(QStringLiteral("Printer offline")));
    QTRY_VERIFY(first.isNull());
    // The second message's time has to count from when it is shown. Counted from queueing, its 150
    // ms would run out about when the first one's do.
    QTRY_VERIFY(second->isVisible());
    QTRY_VERIFY(second.isNull());
  }

  void shouldHaveEveryIconInTheIconFont() {
    const QFontMetrics metrics{QFont(ui::Icons::family())};
    // Wrench is the last value tried, so an icon declared after it is covered only once the bound
    // moves. The number in the failure message is the icon's position in the enumeration.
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
    // Multiplied before dividing, since 3 / 2 alone is 1 in integers and would expect the width
    // unchanged.
    QTRY_COMPARE(dialog.card()->width(), MessageDialog::kCardWidth * 3 / 2);
    // At least as wide and not equal, because a dialog may keep a transparent margin around its
    // card for the shadow.
    QTRY_VERIFY(dialog.width() >= dialog.card()->width());
    QCOMPARE(dialog.titleLabel()->font().pixelSize(), 30);
  }

  // A dialog with a default button, as Qt makes one of its own when none is set: Enter in
  // an entry must press the form's action once and nothing else.
  void shouldPressTheActionOnceOnEnter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("presses");
    // Qt gives Return and the keypad's Enter separate key codes, so a form that handles just one
    // of them fails one of these rows.
    QTest::newRow("return") << int(Qt::Key_Return) << true << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << 1;
    QTest::newRow("action disabled, as while busy") << int(Qt::Key_Return) << false << 0;
    QTest::newRow("another key") << int(Qt::Key_A) << true << 0;
  }
  void shouldPressTheActionOnceOnEnter() {
    QFETCH(int, key);
    QFETCH(bool, enabled);
    QFETCH(int, presses);
    QDialog form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &form);
    auto* action = new QPushButton(QStringLiteral("Send"), &form);
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* widget : std::initializer_list<QWidget*>{first, second, cancel, action}) {
      layout->addWidget(widget);
    }
    // A QDialog clicks its default button on Enter. With Cancel in that place, a key that gets
    // past the form's keyboard handling shows up in the second spy.
    cancel->setDefault(true);
    action->setEnabled(enabled);
    new FormKeyboard(&form, {first, second}, action);
    QSignalSpy pressed(action, &QPushButton::clicked);
    QSignalSpy cancelled(cancel, &QPushButton::clicked);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(second, static_cast<Qt::Key>(key));

    QCOMPARE(pressed.count(), presses);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(form.isVisible());
  }

  void shouldFocusTheFirstEmptyEntryWhenShown_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("focused");
    // The number is an index into the entries: with "a", "b" and an empty third it is 2. When none
    // is empty the focus falls back to the first, index 0.
    QTest::newRow("all empty") << QStringList{QString(), QString(), QString()} << 0;
    QTest::newRow("first filled") << QStringList{QStringLiteral("a"), QString(), QString()} << 1;
    QTest::newRow("a gap") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()} << 2;
    QTest::newRow("all filled") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << 0;
  }
  void shouldFocusTheFirstEmptyEntryWhenShown() {
    QFETCH(QStringList, texts);
    QFETCH(int, focused);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QList<QLineEdit*> entries;
    for (const QString& text : texts) {
      entries << new QLineEdit(text, &form);
      layout->addWidget(entries.last());
    }
    new FormKeyboard(&form, entries, new QPushButton(&form));

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTRY_COMPARE(QApplication::focusWidget(), entries.at(focused));
  }

  // A label kept left to right paints as it would in a left-to-right application, so a
  // signed value inside Arabic does not read "1.50− / 1.25−".
  void shouldPaintALeftToRightLabelSoInARightToLeftApplication_data() {
    QTest::addColumn<bool>("elided");
    QTest::newRow("fit") << false;
    QTest::newRow("elided") << true;
  }
  void shouldPaintALeftToRightLabelSoInARightToLeftApplication() {
    QFETCH(bool, elided);
    // Builds a new label for each application direction and returns its picture, so nothing is
    // carried over from the other run. The label's own direction is fixed to left to right both
    // times.
    const auto paint = [elided](Qt::LayoutDirection application) {
      QApplication::setLayoutDirection(application);
      // The minus sign, digits, slash and multiplication sign have no strong direction of their
      // own, so the order they are painted in depends on the direction the text is laid out in.
      const QString value = QString(QChar(0x2212)) + QStringLiteral("1.25 / +1.50 \u00d7 158");
      std::unique_ptr<QLabel> label;
      if (elided) {
        label = std::make_unique<ElidedLabel>(value);
      } else {
        label = std::make_unique<FitLabel>(value);
      }
      label->setLayoutDirection(Qt::LeftToRight);
      // AlignLeft alone means the leading edge and may be mirrored. AlignAbsolute pins it to the
      // left.
      label->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft);
      label->resize(400, 40);
      return label->grab().toImage();
    };
    const QImage leftToRight = paint(Qt::LeftToRight);
    const QImage rightToLeft = paint(Qt::RightToLeft);
    // Set back before the comparison, because a failing QCOMPARE leaves the function and the next
    // case would run right to left.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(rightToLeft, leftToRight);
  }

  // A card's shadow drawn from its cached tile looks as the stacked layers look painted one by
  // one, whatever the card's size, place, corners and the screen's pixel ratio.
  void shouldPaintASoftShadowAsItsLayersLook_data() {
    QTest::addColumn<QRectF>("body");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("blur");
    QTest::addColumn<double>("pixelRatio");
    QTest::newRow("card") << QRectF(20, 20, 300, 140) << 16.0 << 20.0 << 1.0;
    QTest::newRow("half-pixel place") << QRectF(20.5, 18.5, 251, 97) << 12.0 << 14.0 << 1.0;
    QTest::newRow("square corners") << QRectF(12, 12, 80, 40) << 0.0 << 6.0 << 1.0;
    QTest::newRow("fractional corners") << QRectF(15, 15, 120, 33) << 7.5 << 9.0 << 1.0;
    // Two corners of radius 12 need 24 pixels and the body is 20 wide, so no straight middle is
    // left to stretch.
    QTest::newRow("too small to stretch") << QRectF(15, 15, 20, 60) << 12.0 << 10.0 << 1.0;
    QTest::newRow("double density") << QRectF(20, 20, 200, 90) << 16.0 << 20.0 << 2.0;
  }
  void shouldPaintASoftShadowAsItsLayersLook() {
    QFETCH(QRectF, body);
    QFETCH(double, radius);
    QFETCH(double, blur);
    QFETCH(double, pixelRatio);
    const QColor color(15, 23, 42, 60);
    const QPointF offset(0, 3);
    // A transparent canvas of 360 by 220 logical pixels. At a ratio of 2 it holds 720 by 440 real
    // ones, and since the ratio is set on the image, the painter still works in logical
    // coordinates.
    const auto canvas = [pixelRatio] {
      QImage image(QSize(360, 220) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(pixelRatio);
      image.fill(Qt::transparent);
      return image;
    };
    QImage drawn = canvas();
    {
      // The painter has a block of its own so that it has finished before the image is read.
      QPainter painter(&drawn);
      ui::paintSoftShadow(painter, body, radius, color, offset, blur);
    }
    // One layer for each pixel of half the blur, halves rounded up: a blur of 20 gives 10 layers,
    // and 9 gives 5, which grow by 0.9 pixels each up to 4.5.
    const int layers = static_cast<int>(std::lround(blur / 2));
    QImage layered = canvas();
    {
      QPainter painter(&layered);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      QColor layer = color;
      // The opacity is split evenly: an alpha of 60 over 10 layers is 6 for each. They build up
      // towards the full shade under the body and thin out towards the rim.
      layer.setAlphaF(color.alphaF() / layers);
      painter.setBrush(layer);
      for (int i = 1; i <= layers; ++i) {
        const double grow = blur / 2 * i / layers;
        painter.drawRoundedRect(body.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
      }
    }
    // Half a pixel of place may round away: at most one layer's shade, and rounding.
    const int allowed = color.alpha() / layers + 2;
    // With 10 layers the bound is 60 / 10 + 2 = 8, with 3 layers 22. Alpha alone is compared, as
    // both images use the same colour. The loops run over real pixels, so double density is
    // checked in full.
    int largest = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        largest = std::max(largest, std::abs(qAlpha(drawn.pixel(x, y)) - qAlpha(layered.pixel(x, y))));
      }
    }
    QVERIFY2(largest <= allowed, qPrintable(QStringLiteral("alpha differs by %1").arg(largest)));
  }

  // What an amount field lets through as it is typed key by key, in each language's way of
  // writing amounts, and the amount read from what it kept: never a hundredfold one.
  void shouldTakeAnAmountKeyByKey_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<std::optional<qint64>>("minorUnits");  // none: refused
    QTest::newRow("a comma in French") << "fr" << "150,50" << "150,50" << std::optional<qint64>(15050);
    QTest::newRow("a point in French") << "fr" << "150.50" << "150.50" << std::optional<qint64>(15050);
    QTest::newRow("a point in English") << "en" << "59.99" << "59.99" << std::optional<qint64>(5999);
    QTest::newRow("the Arabic separator") << "ar" << "12٫50" << "12٫50" << std::optional<qint64>(1250);
    QTest::newRow("Arabic-Indic digits") << "ar" << "١٢٫٥" << "١٢٫٥" << std::optional<qint64>(1250);
    QTest::newRow("a third decimal") << "en" << "12.345" << "12.34" << std::optional<qint64>(1234);
    // Only the second point is refused. The 3 after it is still taken, as the second decimal,
    // which leaves "1.23".
    QTest::newRow("a second separator") << "en" << "1.2.3" << "1.23" << std::optional<qint64>(123);
    QTest::newRow("a sign and a letter") << "en" << "-1a2" << "12" << std::optional<qint64>(1200);
    // In English the comma groups thousands, so the text could mean 150.50 or 15050. It may be
    // typed, but reading it gives no amount instead of a guess.
    QTest::newRow("a comma in English reads two ways") << "en" << "150,50" << "150,50" << std::optional<qint64>();
  }

  void shouldTakeAnAmountKeyByKey() {
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLineEdit line;
    // The validator is not told the row's language; that goes to the reader at the end. What may
    // be typed and what it amounts to are thus two separate decisions.
    line.setValidator(new AmountValidator(&line));

    // The line edit drops a key whose result the validator finds invalid and keeps the text before
    // it: "-1a2" loses the sign and the letter and ends as "12". Setting the whole text at once
    // would not show this.
    for (const QChar key : typed) {
      // QTest types ASCII keys only; others come as the text of an unknown key.
      QTest::sendKeyEvent(QTest::Click, &line, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }

    QCOMPARE(line.text(), kept);
    QTEST(TypedMoney::read(kept, QLocale(language)), "minorUnits");
  }
};

ZZ_TEST_MAIN(ui_pieces_test, UiPiecesTest)
#include "ui_pieces_test.moc"
