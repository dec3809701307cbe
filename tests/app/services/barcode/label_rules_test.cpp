/*
 * Checks the label rules on their own, with no dialog and no drawing. Each function ending in
 * _data fills a table, and QtTest runs the function of the same name once per row, fetching the
 * columns by name. Expected values are written out as literals, so a changed limit, preset or
 * default shows up as a failing row. The tests share no state: the two that need stored settings
 * each work on a settings file in a temporary folder of their own.
 */
#include "label_rules_test.h"

#include <QTemporaryDir>
#include <QTest>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/barcode/label_fields.h"
#include "services/barcode/label_layout.h"
#include "services/barcode/label_preset.h"
#include "services/barcode/label_price_text.h"
#include "services/barcode/label_settings.h"
#include "services/barcode/code128_symbol.h"

using Refusals = QList<LabelRefusal>;

namespace {

// Lists the message keys alone, as in [label_width_out_of_range,labels_count_out_of_range], or []
// when nothing was refused. The field of a refusal isn't shown, so two lists that differ only
// there read the same.
QString describe(const Refusals& refusals) {
  QStringList keys;
  for (const LabelRefusal& refusal : refusals) {
    keys.append(QString::fromLatin1(refusal.messageKey));
  }
  return u'[' + keys.join(u',') + u']';
}

}  // namespace

void LabelRulesTest::shouldSelectThePresetWithinHalfAMillimetre_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<int>("preset");
  QTest::addColumn<QString>("label");

  QTest::newRow("exact") << 38.0 << 25.0 << 0 << QStringLiteral("38×25 mm");
  // Off by 0.3 mm in width and 0.4 mm in height, both under the half millimetre. The next row is
  // exactly 0.5 mm off and must miss, so the limit itself is excluded.
  QTest::newRow("near") << 38.3 << 24.6 << 0 << QStringLiteral("38×25 mm");
  QTest::newRow("half a millimetre off is not near") << 38.5 << 25.0 << 7 << QStringLiteral("Custom");
  QTest::newRow("first match wins over a later one") << 35.2 << 24.8 << 1 << QStringLiteral("35×25 mm");
  QTest::newRow("small") << 35.0 << 15.0 << 2 << QStringLiteral("35×15 mm");
  QTest::newRow("last") << 70.4 << 11.6 << 6 << QStringLiteral("70×12 mm");
  QTest::newRow("none") << 60.0 << 30.0 << 7 << QStringLiteral("Custom");
  QTest::newRow("custom's own zero size is never chosen") << 0.0 << 0.0 << 7 << QStringLiteral("Custom");
}

void LabelRulesTest::shouldSelectThePresetWithinHalfAMillimetre() {
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(int, preset);
  QFETCH(QString, label);

  const int chosen = LabelPreset::indexFor({width, height});

  QCOMPARE(chosen, preset);
  // Checks the label beside the index, so that reordering the presets can't go unnoticed. The ×
  // takes two bytes in UTF-8, hence fromUtf8.
  QCOMPARE(QString::fromUtf8(LabelPreset::all()[chosen].label), label);
}

void LabelRulesTest::shouldReadTheSizeTheActionsUse_data() {
  QTest::addColumn<int>("preset");
  QTest::addColumn<QString>("widthField");
  QTest::addColumn<QString>("heightField");
  QTest::addColumn<LabelSize>("size");

  QTest::newRow("a preset ignores the fields") << 6 << "50" << "15" << LabelSize{70, 12};
  QTest::newRow("custom") << 7 << "50" << "15" << LabelSize{50, 15};
  QTest::newRow("blanks around") << 7 << " 60.5 " << "\t30\n" << LabelSize{60.5, 30};
  // Each unreadable field falls back alone: the width becomes 35.1 while the typed height of 20
  // stays. These fallbacks, 35.1 and 25.8, differ from the 38×25 that settings start from.
  QTest::newRow("not numbers, each on its own") << 7 << "abc" << "20" << LabelSize{35.1, 20};
  QTest::newRow("empty height") << 7 << "40" << "" << LabelSize{40, 25.8};
  QTest::newRow("decimal comma is not read") << 7 << "38,5" << "25,5" << LabelSize{35.1, 25.8};
}

void LabelRulesTest::shouldReadTheSizeTheActionsUse() {
  QFETCH(int, preset);
  QFETCH(QString, widthField);
  QFETCH(QString, heightField);
  QFETCH(LabelSize, size);

  const LabelSize read = LabelFields::effectiveSize(preset, widthField, heightField);

  QCOMPARE(read.width, size.width);
  QCOMPARE(read.height, size.height);
}

void LabelRulesTest::shouldReadTheLabelsCount_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<qint64>("copies");

  // The cast matters: QtTest requires a value to have exactly its column's type, and a plain 1
  // would be an int.
  QTest::newRow("empty") << "" << qint64(1);
  QTest::newRow("three") << "3" << qint64(3);
  QTest::newRow("blanks") << " 12 " << qint64(12);
  QTest::newRow("letters") << "abc" << qint64(1);
  QTest::newRow("decimal") << "2.5" << qint64(1);
  // Reading doesn't judge the range. 0 and 1001 come through unchanged for the refusals to reject;
  // only text that isn't a whole number turns into 1.
  QTest::newRow("zero") << "0" << qint64(0);
  QTest::newRow("too many") << "1001" << qint64(1001);
  // Twenty digits overflow a qint64, which ends near 9.2 × 10^18. The result must be one above the
  // most allowed, so that the count is still refused instead of passing as 1 the way letters do.
  QTest::newRow("beyond any number") << "99999999999999999999" << LabelFields::kMostCopies + 1;
}

void LabelRulesTest::shouldReadTheLabelsCount() {
  QFETCH(QString, field);
  QFETCH(qint64, copies);

  QCOMPARE(LabelFields::copies(field), copies);
}

void LabelRulesTest::shouldRefuseSizesAndCountsWithAMessageForTheirField_data() {
  QTest::addColumn<LabelSize>("size");
  QTest::addColumn<qint64>("copies");
  QTest::addColumn<Refusals>("refusals");

  const LabelRefusal width{LabelField::Width, "label_width_out_of_range"};
  const LabelRefusal height{LabelField::Height, "label_height_out_of_range"};
  const LabelRefusal count{LabelField::Count, "labels_count_out_of_range"};

  // Both limits are included: 14 to 300 mm wide, 10 to 300 mm high, 1 to 1000 labels. The rows
  // after these two step just outside.
  QTest::newRow("smallest allowed") << LabelSize{14, 10} << qint64(1) << Refusals{};
  QTest::newRow("largest allowed") << LabelSize{300, 300} << qint64(1000) << Refusals{};
  QTest::newRow("too narrow for a barcode") << LabelSize{13.9, 25} << qint64(1) << Refusals{width};
  QTest::newRow("too low") << LabelSize{38, 9.9} << qint64(1) << Refusals{height};
  QTest::newRow("both too large") << LabelSize{300.1, 301} << qint64(1) << Refusals{width, height};
  QTest::newRow("zero size") << LabelSize{0, 0} << qint64(1) << Refusals{width, height};
  QTest::newRow("negative") << LabelSize{-38, 25} << qint64(1) << Refusals{width};
  QTest::newRow("no labels") << LabelSize{38, 25} << qint64(0) << Refusals{count};
  QTest::newRow("more than a thousand") << LabelSize{38, 25} << qint64(1001) << Refusals{count};
  QTest::newRow("everything") << LabelSize{5, 5} << qint64(-1) << Refusals{width, height, count};
}

void LabelRulesTest::shouldRefuseSizesAndCountsWithAMessageForTheirField() {
  QFETCH(LabelSize, size);
  QFETCH(qint64, copies);
  QFETCH(Refusals, refusals);

  const Refusals refused = LabelFields::refusals(size, copies);

  // The comparison covers order too: width, then height, then count.
  QVERIFY2(refused == refusals, qPrintable(describe(refused)));
}

void LabelRulesTest::shouldStartFromTheSavedSettingsOrTheirDefaults() {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));

  const LabelSettings defaults = LabelSettings::read(store);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  QCOMPARE(defaults.size, (LabelSize{38, 25}));
  QVERIFY(defaults.printName);
  QVERIFY(defaults.printPrice);

  // Another writer may have stored a whole number.
  QVERIFY(store.set(SettingsKey<qint64>(keys::barcodeLabelWidth.name()), 60));
  QVERIFY(store.set(keys::barcodeLabelHeight, 30.5));
  QVERIFY(store.set(keys::barcodePrintPrice, false));
  // The name switch was never stored, so it must still read as its default beside three stored
  // values.
  const LabelSettings saved = LabelSettings::read(store);
  QCOMPARE(saved.size, (LabelSize{60, 30.5}));
  QVERIFY(saved.printName);
  QVERIFY(!saved.printPrice);
}

void LabelRulesTest::shouldSaveTheSwitchesWithoutTheSize() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("settings.json"));
  const LabelSettings chosen{.size = {70, 12}, .printName = false, .printPrice = true};
  {
    // The block ends this store before another opens the same path, so what is read next must have
    // come from the file.
    SettingsStore store(path);
    QVERIFY(chosen.saveSwitches(store));
  }
  SettingsStore reopened(path);
  const LabelSettings afterSave = LabelSettings::read(reopened);
  // Still the default size, although 70×12 was chosen: saving the switches must leave the size
  // alone.
  QCOMPARE(afterSave.size, (LabelSize{38, 25}));
  QVERIFY(!afterSave.printName);
  QVERIFY(afterSave.printPrice);

  QVERIFY(chosen.saveAll(reopened));
  const LabelSettings afterAll = LabelSettings::read(reopened);
  QCOMPARE(afterAll.size, (LabelSize{70, 12}));
  QVERIFY(!afterAll.printName);
}

void LabelRulesTest::shouldWriteThePriceAsLabelsShowIt_data() {
  QTest::addColumn<QString>("symbol");
  QTest::addColumn<double>("price");
  QTest::addColumn<QString>("text");

  QTest::newRow("whole") << "Rs" << 1250.0 << "Rs1250/-";
  QTest::newRow("half") << "Rs" << 99.5 << "Rs99.50/-";
  QTest::newRow("zero") << "PKR" << 0.0 << "PKR0/-";
  QTest::newRow("cents") << "$" << 12.25 << "$12.25/-";
  // No digit grouping and no exponent; Qt's default number format would give 2.5e+06 here.
  QTest::newRow("large whole") << "€" << 2'500'000.0 << "€2500000/-";
}

void LabelRulesTest::shouldWriteThePriceAsLabelsShowIt() {
  QFETCH(QString, symbol);
  QFETCH(double, price);
  QFETCH(QString, text);

  QCOMPARE(LabelPriceText::of(symbol, price), text);
}

void LabelRulesTest::shouldMeasureTheLabel_data() {
  QTest::addColumn<LabelSize>("size");
  QTest::addColumn<bool>("nameAndPrice");
  QTest::addColumn<QList<double>>("fonts");
  QTest::addColumn<double>("barcodeWidth");
  QTest::addColumn<double>("barcodeHeight");

  // The rows fit one calculation. Width is the label's less 6 mm, at least 10: 38 gives 32, while
  // 14 gives 8 and is raised to 10. Height is the label's less 3.5 mm, or 7.5 with the text row,
  // kept between 4 and 25: 25 gives 17.5, 40 gives 32.5 and is capped at 25, 10 gives 2.5 and is
  // raised to 4. Labels up to 15 mm high here take the smaller fonts.
  QTest::newRow("38×25 with name and price") << LabelSize{38, 25} << true << QList<double>{7, 7.5, 5.5} << 32.0
                                            << 17.5;
  QTest::newRow("70×12 with name and price") << LabelSize{70, 12} << true << QList<double>{5.5, 6, 4.5} << 64.0
                                            << 4.5;
  QTest::newRow("35×15 without: 15 mm is small") << LabelSize{35, 15} << false << QList<double>{5.5, 6, 4.5}
                                                << 29.0 << 11.5;
  QTest::newRow("50×40: height capped") << LabelSize{50, 40} << true << QList<double>{7, 7.5, 5.5} << 44.0 << 25.0;
  QTest::newRow("14 wide: width at its least") << LabelSize{14, 30} << false << QList<double>{7, 7.5, 5.5} << 10.0
                                              << 25.0;
  QTest::newRow("10 high: height at its least") << LabelSize{40, 10} << true << QList<double>{5.5, 6, 4.5} << 34.0
                                               << 4.0;
}

void LabelRulesTest::shouldMeasureTheLabel() {
  QFETCH(LabelSize, size);
  QFETCH(bool, nameAndPrice);
  QFETCH(QList<double>, fonts);
  QFETCH(double, barcodeWidth);
  QFETCH(double, barcodeHeight);

  // One flag sets both switches, so a row has name and price together or neither.
  const LabelLayout layout = LabelLayout::of(size, nameAndPrice, nameAndPrice);

  QCOMPARE((QList<double>{layout.nameFontPoints, layout.priceFontPoints, layout.codeFontPoints}), fonts);
  QCOMPARE(layout.barcodeWidth, barcodeWidth);
  QCOMPARE(layout.barcodeHeight, barcodeHeight);
  QCOMPARE(layout.hasTextRow(), nameAndPrice);
}

void LabelRulesTest::shouldPreviewABlankCodeAsEmpty_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("preview");

  QTest::newRow("empty") << "" << "EMPTY";
  QTest::newRow("blanks") << "  \t" << "EMPTY";
  QTest::newRow("code") << " 1234567 " << "1234567";
}

void LabelRulesTest::shouldPreviewABlankCodeAsEmpty() {
  QFETCH(QString, field);
  QFETCH(QString, preview);

  QCOMPARE(Code128Symbol::previewText(field), preview);
  // The placeholder must encode as well, so that an empty field still has a barcode to preview.
  QVERIFY(Code128Symbol::encode(preview).has_value());
}
