// The calculators on screen, each inside a host as the hub will show it: defaults,
// emptied inputs, reset, the choices that change what is shown, and screenshots in
// English and Arabic, where signed figures must still read "−1.25".
#include <QAbstractAnimation>
#include <QLineEdit>
#include <QtTest>

#include "calc_widgets/calc_body.h"
#include "calc_widgets/calc_header.h"
#include "calc_widgets/calc_scope.h"
#include "calc_widgets/field_slot.h"
#include "calc_widgets/formula_note.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "calc_widgets_tests.h"
#include "l10n/localizer.h"
#include "screens/calc_host.h"
#include "screens/calc_screen.h"
#include "screens/pricing_calc.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "screens/compass_dial.h"
#include "screens/prism_compass.h"
#include "screens/resultant_prism_calc.h"
#include "screens/thickness_bar.h"
#include "screens/thickness_calc.h"
#include "screenshot.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"

namespace {

// The ids come from the catalogue itself, so a calculator added there joins the reset and
// screenshot tests without a new row.
QStringList allIds() {
  QStringList ids;
  for (const CalcInfo& info : kCalculators()) {
    ids.append(info.id);
  }
  return ids;
}

// The caller owns the host and must keep the pointer for as long as it uses a widget found inside
// it. The window has been shown but may not be exposed yet, so a test that depends on it being on
// screen waits first. The id must belong to a calculator, because value() is taken without a
// check.
std::unique_ptr<CalcHost> host(const QString& id, int width = 1100) {
  auto shown = std::make_unique<CalcHost>(findCalculator(id).value());
  shown->resize(width, 1000);
  shown->show();
  return shown;
}

// The screenshot shows where the note's unfolding and the bars' growth end.
bool animationsEnded(const QWidget& window) {
  // The search goes through the whole object tree under the window, so only animations parented
  // somewhere in it are seen. With none found, all_of is true and the window counts as settled.
  const auto animations = window.findChildren<QAbstractAnimation*>();
  return std::all_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
    return animation->state() == QAbstractAnimation::Stopped;
  });
}

CalcBody* bodyOf(const CalcHost& shown) {
  // The cast is unchecked: each calculator put into a host must derive from CalcScreen, or the
  // helpers built on this one break.
  return static_cast<CalcScreen*>(shown.calculator())->body();
}

bool showsEmptyResult(const CalcHost& shown) {
  // The placeholder is looked up in the language loaded at the time of the call. A label counts
  // only if it is really visible, so the host has to be shown before this is asked.
  const QString placeholder = l10n::text("oc_enter_values");
  const auto labels = bodyOf(shown)->resultsColumn()->findChildren<QLabel*>();
  return std::any_of(labels.begin(), labels.end(),
                     [&](const QLabel* label) { return label->isVisible() && label->text() == placeholder; });
}

// The visible result values, as the tiles show them.
QStringList tileValues(const CalcHost& shown) {
  // The list keeps the order of the widget tree, which lets a test compare two whole lists taken
  // before and after a reset.
  QStringList values;
  for (const ResultTile* tile : bodyOf(shown)->resultsColumn()->findChildren<ResultTile*>()) {
    if (tile->isVisible()) {
      values.append(tile->content().value);
    }
  }
  return values;
}

// The first field the calculator shows; a mode's hidden fields come before it in some.
NumField* firstField(const CalcHost& shown) {
  for (NumField* field : shown.calculator()->findChildren<NumField*>()) {
    // isVisibleTo asks whether the field would show once the calculator does, so unlike isVisible
    // it does not depend on the window being on screen. The callers use the result without a null
    // check and so rely on at least one such field.
    if (field->isVisibleTo(shown.calculator())) {
      return field;
    }
  }
  return nullptr;
}

}  // namespace

class CalculatorScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test and each data row, also after a failed one, so a row that loaded Arabic
  // does not pass it on to the next.
  void cleanup() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

  void shouldShowEveryCalculatorWithResultsFromItsDefaults_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("value");
    // Result tiles write the sign as U+2212, while the input fields write a plain hyphen, as in
    // the "-2.00" of the Arabic test; the two are not interchangeable in a comparison.
    const QString minus(QChar(0x2212));
    QTest::newRow("transposition") << "transposition" << QString(minus + "1.50 D");
    QTest::newRow("se") << "se" << QString(minus + "2.75 D");
    QTest::newRow("crossed") << "crossed" << QString(minus + "0.50 D");
    QTest::newRow("position") << "position" << "+3.09 D";
    QTest::newRow("prentice") << "prentice" << QStringLiteral("2.00 \u0394");
    QTest::newRow("resultant") << "resultant" << QStringLiteral("3.61 \u0394");
    QTest::newRow("decentration") << "decentration" << "5.0 mm";
    QTest::newRow("mbs") << "mbs" << "64.0 mm";
    QTest::newRow("thickness") << "thickness" << "8.4 mm";
    QTest::newRow("bc") << "bc" << "+4.00 D";
    QTest::newRow("nearpd") << "nearpd" << "60.0 mm";
    QTest::newRow("cl") << "cl" << QString(minus + "4.75 D");
    QTest::newRow("k") << "k" << "1.14 D";
    QTest::newRow("nearadd") << "nearadd" << "+1.25 D";
    QTest::newRow("va") << "va" << "6/12";
    QTest::newRow("wd") << "wd" << "2.50 D";
    QTest::newRow("mag") << "mag" << QStringLiteral("3.0\u00D7");
    QTest::newRow("pricing without a currency") << "pricing" << "4,248.00";
  }

  void shouldShowEveryCalculatorWithResultsFromItsDefaults() {
    QFETCH(QString, id);
    QFETCH(QString, value);
    const auto shown = host(id);
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // Only one tile has to match; a calculator may show further results beside the one named in
    // its row.
    QVERIFY(tileValues(*shown).contains(value));
    QVERIFY(bodyOf(*shown)->header()->copyButton()->isEnabled());
  }

  void shouldEmptyTheResultsWithAnInputAndRestoreThemOnReset_data() {
    QTest::addColumn<QString>("id");
    for (const QString& id : allIds()) {
      QTest::newRow(qPrintable(id)) << id;
    }
  }

  void shouldEmptyTheResultsWithAnInputAndRestoreThemOnReset() {
    QFETCH(QString, id);
    const auto shown = host(id);
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The text and the results must be read before the edit, as they are what the reset is
    // measured against.
    const QString defaultText = firstField(*shown)->text();
    const QStringList defaults = tileValues(*shown);
    NumField* field = firstField(*shown);
    field->input()->selectAll();
    QTest::keyClick(field->input(), Qt::Key_Backspace);
    // Checked without waiting: the results have to be gone as soon as the key press has been
    // handled.
    QVERIFY(showsEmptyResult(*shown));
    QVERIFY(!bodyOf(*shown)->header()->copyButton()->isEnabled());
    bodyOf(*shown)->header()->resetButton()->click();
    QCOMPARE(shown->resets(), 1);
    // Both lookups run afresh on every try, so the comparison holds whether a reset refills the
    // old widgets or puts new ones in their place. The pointer in field is not used after the
    // reset.
    QTRY_COMPARE(firstField(*shown)->text(), defaultText);
    QTRY_COMPARE(tileValues(*shown), defaults);
  }

  void shouldShowNothingWhileAPowerHoldsOnlyASign() {
    const auto shown = host(QStringLiteral("se"));
    NumField* sphere = firstField(*shown);
    sphere->input()->selectAll();
    // The first key replaces the selected default, leaving a lone sign. That is an unfinished
    // number and not a wrong one, hence no error text although there is nothing to calculate from.
    QTest::keyClicks(sphere->input(), QStringLiteral("-"));
    QVERIFY(sphere->error().isEmpty());
    QVERIFY(showsEmptyResult(*shown));
    QVERIFY(!bodyOf(*shown)->header()->copyButton()->isEnabled());
  }

  void shouldChooseAMaterialByTappingItsBar() {
    const auto shown = host(QStringLiteral("thickness"));
    auto* calc = static_cast<ThicknessCalc*>(shown->calculator());
    QCOMPARE(calc->bars().size(), 5);
    // The fifth bar stands for index 1.74. The tap must reach the model and the result tile too,
    // where the default 8.4 mm becomes 7.1 mm.
    QTest::mouseClick(calc->bars().at(4), Qt::LeftButton);
    QCOMPARE(calc->model().index(), 1.74);
    QVERIFY(tileValues(*shown).contains(QStringLiteral("7.1 mm")));
    // The bar of 1.50 is the longest and fills the track once its animation ends.
    QTRY_COMPARE(calc->bars().at(0)->fraction(), 1.0);
    QCOMPARE(calc->bars().at(0)->valueText(), QStringLiteral("9.8 mm"));
  }

  void shouldPointTheCompassOnlyAtAPrism() {
    const auto shown = host(QStringLiteral("resultant"));
    auto* calc = static_cast<ResultantPrismCalc*>(shown->calculator());
    QVERIFY(calc->compass()->dial()->angle().has_value());
    calc->model().setHorizontal(0.0);
    calc->model().setVertical(0.0);
    // With both components at zero there is no direction. The dial must hold no angle at all,
    // since an angle of 0 would itself be a direction.
    QVERIFY(!calc->compass()->dial()->angle().has_value());
  }

  // A unit or mode switch builds the fields anew, showing the converted values; and back.
  void shouldShowConvertedValuesInTheFieldsAfterASwitch_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("switched");
    QTest::addColumn<QStringList>("back");
    // The expected pairs can be checked by hand: 337.5 / 7.80 = 43.27 and 337.5 / 7.60 = 44.41 for
    // keratometry, 100 / 40.0 = 2.50 for the distance, and 12.00 / 4 = 3.0 for the magnifier.
    QTest::newRow("keratometry") << "k" << QStringList{"43.27", "44.41"} << QStringList{"7.80", "7.60"};
    QTest::newRow("working distance") << "wd" << QStringList{"2.50"} << QStringList{"40.0"};
    QTest::newRow("magnifier") << "mag" << QStringList{"3.0"} << QStringList{"+12.00"};
  }

  void shouldShowConvertedValuesInTheFieldsAfterASwitch() {
    QFETCH(QString, id);
    QFETCH(QStringList, switched);
    QFETCH(QStringList, back);
    const auto shown = host(id);
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto* choice = shown->calculator()->findChild<Segmented*>();
    // Texts are read through the slots on each call, because a field pointer kept from before a
    // switch would point to a deleted widget.
    const auto slotTexts = [&] {
      QStringList texts;
      for (const FieldSlot* slot : shown->calculator()->findChildren<FieldSlot*>()) {
        texts.append(slot->field()->text());
      }
      return texts;
    };
    // A QPointer turns null when its object is destroyed, which is how the test sees that the old
    // field was really replaced.
    const QPointer<NumField> before = shown->calculator()->findChild<FieldSlot*>()->field();
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->segmentRect(1).center());
    QCOMPARE(slotTexts(), switched);
    // The new texts must be there right after the click, but the old field may be deleted later by
    // the event loop, so only this check waits.
    QTRY_VERIFY(!before);
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->segmentRect(0).center());
    QCOMPARE(slotTexts(), back);
  }

  // Amounts follow the shop's currency; the numbers typed stay, and no symbol is none.
  void shouldRebuildThePricesWithANewCurrency() {
    CurrencyProvider currency{CurrencyService(ApiService::shared())};
    CalcScope scope(findCalculator(QStringLiteral("pricing")).value(), [] {});
    PricingCalc calc(scope, &currency);
    // The cost is moved away from its default so that a rebuild that lost it would show: the
    // prices would no longer come to 6,372.00.
    calc.model().setCost(3000.0);
    QCOMPARE(calc.money(6372), QStringLiteral("\u20A8 6,372.00"));
    // Emitting the provider's signal from the test hands over a symbol directly. The tiles are
    // read right after it, so the prices must be rebuilt by the time emit returns.
    emit currency.currencyChanged(QStringLiteral("\u20AC"));
    const auto values = [&] {
      QStringList shown;
      // Visibility is not asked here, unlike in tileValues: this calculator is never shown, so
      // each tile would count as hidden.
      for (const ResultTile* tile : calc.body()->resultsColumn()->findChildren<ResultTile*>()) {
        shown.append(tile->content().value);
      }
      return shown;
    };
    QVERIFY(values().contains(QStringLiteral("\u20AC 6,372.00")));
    QCOMPARE(calc.costSlot()->field()->text(), QStringLiteral("3000.00"));
    emit currency.currencyChanged(QString());
    // contains compares whole strings, so a blank left over in front of the number, where the
    // symbol stood, would fail here.
    QVERIFY(values().contains(QStringLiteral("6,372.00")));
    QCOMPARE(calc.costSlot()->field()->text(), QStringLiteral("3000.00"));
  }

  void shouldShowSignedFiguresLeftToRightInArabic() {
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    const auto shown = host(QStringLiteral("transposition"));
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QCOMPARE(shown->layoutDirection(), Qt::RightToLeft);
    NumField* sphere = firstField(*shown);
    // The window is mirrored but the input is not. In a right-to-left paragraph the leading sign
    // of "-2.00" would be drawn on the right of the digits.
    QCOMPARE(sphere->input()->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(sphere->text(), QStringLiteral("-2.00"));
    for (const ResultTile* tile : bodyOf(*shown)->resultsColumn()->findChildren<ResultTile*>()) {
      QCOMPARE(tile->valueLabel()->layoutDirection(), Qt::LeftToRight);
    }
  }

  void shouldTakeScreenshotsInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("width");
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
      for (const QString& id : allIds()) {
        QTest::addRow("%s %s", qPrintable(language), qPrintable(id)) << language << id << 1100;
      }
    }
    QTest::newRow("en narrow crossed") << "en" << "crossed" << 600;
    QTest::newRow("ar narrow thickness") << "ar" << "thickness" << 600;
  }

  void shouldTakeScreenshotsInEnglishAndArabic() {
    QFETCH(QString, language);
    QFETCH(QString, id);
    QFETCH(int, width);
    QVERIFY(Localizer::instance().load(language));
    const auto shown = host(id, width);
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // Unfolds the note so that the picture includes it; the shot is taken only after the
    // animations have stopped.
    bodyOf(*shown)->formulaNote()->toggle();
    QTRY_VERIFY(animationsEnded(*shown));
    // The width is part of the name so that a narrow shot does not overwrite the wide one of the
    // same calculator: "crossed", "en" and 600 give calc_crossed_en_600.
    const QString name = QStringLiteral("calc_%1_%2_%3").arg(id, language).arg(width);
    QVERIFY(!saveScreenshot(shown.get(), name).isEmpty());
  }
};

// qExec returns the number of failed tests, which main adds to those of the other runs. The
// QApplication must exist already, since the tests create widgets.
int runCalculatorScreensTest(int argc, char** argv) {
  CalculatorScreensTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "calculator_screens_test.moc"
