// The lens form without widgets: what it offers, what it refuses, how many lenses a range
// gives, and the records a save sends.

#include <QtTest>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/inventory/lenses/form/model/format_date.h"
#include "screens/inventory/lenses/form/model/lens_choices.h"
#include "screens/inventory/lenses/form/model/lens_form_model.h"
#include "screens/inventory/lenses/form/model/lens_ids.h"
#include "test_entries.h"

namespace {

using LensField = LensFormModel::Field;
using Json = nlohmann::ordered_json;

// Fixed in UTC so that the timestamps of saved records can be compared exactly; it is later than
// the creation date in stored(), so a test can tell a kept date from a new one.
const QDateTime kSavedAt(QDate(2026, 3, 5), QTime(10, 30), Qt::UTC);

// A single entry that passes every check.
LensFormValues single() {
  // The powers must be spelled as the lists spell them, with a sign and two decimals, because the
  // check looks for the text itself in the list. Fields left out here are empty, and an empty
  // axis, diameter or price is accepted.
  return LensFormValues{.brand = "Essilor", .sph = "-1.25", .cyl = "-0.50", .quantity = "3"};
}

// Both SPH bounds come first, then both CYL bounds, each in the spelling of the lists; an empty
// string is a bound not yet picked. The single powers from single() stay filled, so the result
// also suits record().
LensFormValues range(const QString& startSph, const QString& endSph, const QString& startCyl, const QString& endCyl) {
  LensFormValues values = single();
  values.startSph = startSph;
  values.endSph = endSph;
  values.startCyl = startCyl;
  values.endCyl = endCyl;
  return values;
}

LensModel stored() {
  // The powers are written as a backend may hold them, "1.5" and 2.0 rather than "+1.50" and
  // "2.00", so the tests can follow how they turn into form text. Designated initializers must
  // keep the order in which the struct declares its members.
  return LensModel{.id = "1700000000000",
                   .user_id = "shop-1",
                   .barcode = "1234567",
                   .sph = "1.5",
                   .cyl = "-0.75",
                   .axis = 90,
                   .add_power = 2.0,
                   .type = "Progressive",
                   .coatings = {"Blue Cut UV", "Sapphire"},
                   .quantity = 4,
                   .sold = 9,
                   .diameter = 65,
                   .price = 150,
                   .created_at = QDateTime(QDate(2024, 1, 2), QTime(9, 0), Qt::UTC)};
}

// Without an edited lens, record() takes its id from firstId and its barcode from newBarcode. With
// one, the lens keeps its own, so the values 5000 and "7654321" in a result show that the lens was
// treated as new.
LensFormModel::Context context(std::optional<LensModel> edited = std::nullopt) {
  return {.edited = std::move(edited),
          .userId = "shop-1",
          .now = kSavedAt,
          .firstId = 5000,
          .newBarcode = [] { return QStringLiteral("7654321"); }};
}

}  // namespace

// Each test calls the static functions of the form model with plain values and checks what comes
// back. Where a slot has a partner ending in _data, Qt Test runs the partner first and then the
// slot once per row, matching columns by name and type.
class LensFormModelTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldOfferPowersOnTheQuarterGrid_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("last");

    // The counts follow from the quarter step with both ends included: 40 / 0.25 + 1 = 161, 20 /
    // 0.25 + 1 = 81 and 5 / 0.25 + 1 = 21. SPH and CYL write zero with a plus sign, ADD carries no
    // sign at all.
    QTest::newRow("SPH") << LensChoices::sph() << 161 << "-20.00" << "+0.00" << "+20.00";
    QTest::newRow("CYL") << LensChoices::cyl() << 81 << "-10.00" << "+0.00" << "+10.00";
    QTest::newRow("ADD") << LensChoices::add() << 21 << "0.00" << "0.00" << "5.00";
  }

  void shouldOfferPowersOnTheQuarterGrid() {
    QFETCH(QStringList, list);

    // The cast matches the int column: QTEST reads the column as the type of the value it is
    // given, and size() returns a wider type.
    QTEST(int(list.size()), "entries");
    QTEST(list.first(), "first");
    QTEST(list.last(), "last");
    QFETCH(QString, zero);
    QVERIFY(list.contains(zero));
    // The step next to zero is where a sign could go wrong, so it is checked on its own: "-0.25"
    // for the signed lists, "0.25" for ADD.
    QVERIFY(list.contains(list.first().startsWith('-') ? QStringLiteral("-0.25") : QStringLiteral("0.25")));
    // A zero reached from below can be formatted with a minus sign; the lists must hold one
    // spelling of zero, or a stored 0 could miss its entry.
    QVERIFY(!list.contains(QStringLiteral("-0.00")));
  }

  void shouldOfferEachTypeAndCoatingOnce() {
    QCOMPARE(LensChoices::types().size(), 10);
    QCOMPARE(LensChoices::coatings().size(), 13);
    QStringList coatings;
    for (const LensChoices::Labelled& coating : LensChoices::coatings()) {
      coatings << coating.value;
    }
    QCOMPARE(coatings.first(), QStringLiteral("Polarized"));
    QCOMPARE(coatings.last(), QStringLiteral("Oleophobic"));
    // The two spellings are separate values, so a lens stored with either one still finds its
    // entry. They share a label key, as the next check shows.
    QCOMPARE(coatings.indexOf("Scratch-resistant") < coatings.indexOf("Scratch Resistant"), true);
    QCOMPARE(LensChoices::labelKey("Scratch Resistant"), LensChoices::labelKey("Scratch-resistant"));
    // A value without a label key gives a null pointer, so a caller has to test for null before
    // using the key as text.
    QCOMPARE(LensChoices::labelKey("Sapphire"), nullptr);
  }

  void shouldRefuseWhatIsOutOfBounds_data() {
    QTest::addColumn<LensFormValues>("values");
    QTest::addColumn<bool>("bulk");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    // Starts from a valid entry and applies one change, so an error in a row can come from that
    // change alone.
    const auto with = [](auto change) {
      LensFormValues values = single();
      change(values);
      return values;
    };
    // No field has a negative number, so -1 can mark the rows that must pass without an error.
    const int none = -1;
    // Passes for two reasons at once: blanks around the number are ignored, and 180 itself still
    // belongs to the range.
    QTest::newRow("an axis of 180") << with([](auto& v) { v.axis = " 180 "; }) << false << none << "";
    QTest::newRow("an axis of 181") << with([](auto& v) { v.axis = "181"; }) << false << int(LensField::Axis)
                                    << "axis_range_error";
    // Lies within the range but is not whole, so the answer is the input error and not the range
    // error.
    QTest::newRow("an axis of 45.5") << with([](auto& v) { v.axis = "45.5"; }) << false << int(LensField::Axis)
                                     << "invalid_input";
    QTest::newRow("a diameter of 40") << with([](auto& v) { v.diameter = "40"; }) << false << none << "";
    // Diameters may have decimals: 39.9 is read as a number and fails on the range, where an axis
    // of 45.5 already fails as input.
    QTest::newRow("a diameter of 39.9") << with([](auto& v) { v.diameter = "39.9"; }) << false
                                        << int(LensField::Diameter) << "diameter_range_error";
    QTest::newRow("a diameter of 90.5") << with([](auto& v) { v.diameter = "90.5"; }) << false
                                        << int(LensField::Diameter) << "diameter_range_error";
    QTest::newRow("a quantity of 1.5") << with([](auto& v) { v.quantity = "1.5"; }) << false
                                       << int(LensField::Quantity) << "invalid_input";
    QTest::newRow("a quantity of -1") << with([](auto& v) { v.quantity = "-1"; }) << false << int(LensField::Quantity)
                                      << "must_be_gte_zero";
    // A blank quantity counts as missing and gets the required error, unlike a blank axis or
    // price, which single() leaves empty without complaint.
    QTest::newRow("no quantity") << with([](auto& v) { v.quantity = " "; }) << false << int(LensField::Quantity)
                                 << "required_field_error";
    // Zero is accepted although the message for a negative price is keyed must_be_positive.
    QTest::newRow("a price of 0") << with([](auto& v) { v.selling = "0"; }) << false << none << "";
    QTest::newRow("a price of -5") << with([](auto& v) { v.purchase = "-5"; }) << false << int(LensField::Purchase)
                                   << "must_be_positive";
    QTest::newRow("a price that is no number") << with([](auto& v) { v.selling = "abc"; }) << false
                                               << int(LensField::Selling) << "invalid_input";
    QTest::newRow("a brand of blanks") << with([](auto& v) { v.brand = "   "; }) << false << int(LensField::Brand)
                                       << "required_field_error";
    // The number is on the quarter grid, but the list spells it "-1.50". The comparison is by
    // text, so "-1.5" is treated like a field nobody filled in.
    QTest::newRow("an SPH off the list") << with([](auto& v) { v.sph = "-1.5"; }) << false << int(LensField::Sph)
                                         << "required_field_error";
    QTest::newRow("no CYL") << with([](auto& v) { v.cyl = ""; }) << false << int(LensField::Cyl)
                            << "required_field_error";
    QTest::newRow("a range without an end CYL") << range("-2.00", "+2.00", "-1.00", "") << true
                                                << int(LensField::EndCyl) << "required_field_error";
    // In range mode the empty SPH and the axis of 400 belong to fields that are not checked; in
    // single mode each of them would be an error.
    QTest::newRow("a range ignores the single powers")
        << with([](auto& v) { v = range("-2.00", "+2.00", "-1.00", "+0.00"); v.sph = ""; v.axis = "400"; }) << true
        << none << "";
  }

  void shouldRefuseWhatIsOutOfBounds() {
    QFETCH(LensFormValues, values);
    QFETCH(bool, bulk);
    QFETCH(int, field);
    QFETCH(QString, message);

    const QMap<LensField, const char*> errors = LensFormModel::fieldErrors(values, bulk);

    if (field < 0) {
      // The conditional keeps first() away from an empty map, which Qt does not allow, as the
      // message may be evaluated even when the check passes.
      QVERIFY2(errors.isEmpty(), errors.isEmpty() ? "" : errors.first());
      return;
    }
    // Exactly one entry, so a bad value may not raise an error on a neighbouring field as well.
    QCOMPARE(errors.size(), 1);
    // The empty default turns an error on the wrong field into a readable text mismatch.
    QCOMPARE(QString::fromLatin1(errors.value(LensField(field), "")), message);
  }

  void shouldCountTheLensesOfARange_data() {
    QTest::addColumn<LensFormValues>("values");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("problem");

    // From -2.00 to +2.00 there are 4 / 0.25 + 1 = 17 powers, from -1.00 to +0.00 there are 5, and
    // 17 x 5 = 85. The LL suffix is needed because the column holds qint64.
    QTest::newRow("SPH -2 to +2 by CYL -1 to 0") << range("-2.00", "+2.00", "-1.00", "+0.00") << 85LL << "";
    QTest::newRow("equal bounds") << range("+1.25", "+1.25", "-0.50", "-0.50") << 1LL << "";
    // The largest range the lists allow, 161 x 81 = 13041.
    QTest::newRow("the whole lists") << range("-20.00", "+20.00", "-10.00", "+10.00") << 13041LL << "";
    QTest::newRow("three bounds") << range("-2.00", "+2.00", "-1.00", "") << 0LL << "enter_valid_range_limits";
    QTest::newRow("SPH start above its end") << range("+2.00", "-2.00", "-1.00", "+0.00") << 0LL
                                             << "start_sph_greater_than_end";
    QTest::newRow("CYL start above its end") << range("-2.00", "+2.00", "+0.00", "-1.00") << 0LL
                                             << "start_cyl_greater_than_end";
  }

  void shouldCountTheLensesOfARange() {
    QFETCH(LensFormValues, values);
    QFETCH(QString, problem);

    QTEST(LensFormModel::bulkCount(values), "count");
    // fromLatin1 turns a null pointer into a null string, which equals the empty one, so "no
    // problem" may come back as either.
    QCOMPARE(QString::fromLatin1(LensFormModel::rangeProblem(values)), problem);
    // The count is shown before a save and the records are built during it, so both must agree.
    // Rows with a problem have a count of 0 and are not built.
    if (problem.isEmpty()) {
      QCOMPARE(qint64(LensFormModel::bulkRecords(values, context()).size()), LensFormModel::bulkCount(values));
    }
  }

  void shouldBuildARangeInMatrixOrder() {
    // Two SPH steps by two CYL steps give four lenses, enough to show which of the two runs in the
    // inner loop.
    LensFormValues values = range("-0.25", "+0.00", "-0.50", "-0.25");
    values.type = "Bifocal";
    values.add = "1.25";
    // Axis and VA belong to a single lens. They are filled here so that the checks below prove a
    // range leaves them out.
    values.axis = "90";
    values.va = "6/6";
    values.diameter = " 70 ";

    const QList<LensModel> lenses = LensFormModel::bulkRecords(values, context());

    // SPH is the outer loop and CYL the inner one, both rising from start to end.
    const QList<QPair<QString, QString>> cells{{"-0.25", "-0.50"}, {"-0.25", "-0.25"}, {"+0.00", "-0.50"},
                                               {"+0.00", "-0.25"}};
    QCOMPARE(lenses.size(), cells.size());
    for (int i = 0; i < lenses.size(); ++i) {
      const Json json = lenses[i].toJson();
      // Ids count up from firstId in that same order, here 5000 to 5003, so a block of ids has to
      // be reserved before the records are built.
      QCOMPARE(lenses[i].id, QString::number(5000 + i));
      QCOMPARE(QString::fromStdString(json["sph"]), cells[i].first);
      QCOMPARE(QString::fromStdString(json["cyl"]), cells[i].second);
      // A range does not draw on newBarcode: its lenses go out with an empty barcode.
      QCOMPARE(json["barcode"], Json(""));
      // The object is const, so operator[] needs the key to exist; the axis is therefore written
      // out as null and not omitted.
      QCOMPARE(json["axis"], Json(nullptr));
      QCOMPARE(json["va"], Json(""));
      QCOMPARE(json["add_power"], Json(1.25));
      QCOMPARE(json["diameter"], Json(70.0));
      QCOMPARE(lenses[i].created_at, kSavedAt);
      QCOMPARE(lenses[i].updated_at, kSavedAt);
    }
  }

  void shouldFillAnEditedLensAsTheListsShowIt_data() {
    QTest::addColumn<QString>("sph");
    QTest::addColumn<std::optional<double>>("add");
    QTest::addColumn<QString>("sphText");
    QTest::addColumn<bool>("sphPicked");
    QTest::addColumn<QString>("addText");
    QTest::addColumn<bool>("addPicked");

    // A stored "-1.5" is passed through unchanged and so finds no entry, while a positive "1.5"
    // becomes "+1.50" and does. ADD 1.25 happens to match its list text, but 2.0 is written "2.0"
    // where the list has "2.00".
    QTest::newRow("-1.5 matches no entry") << "-1.5" << std::optional(1.25) << "-1.5" << false << "1.25" << true;
    QTest::newRow("1.5 gains its sign") << "1.5" << std::optional(2.0) << "+1.50" << true << "2.0" << false;
    QTest::newRow("no ADD") << "0" << std::optional<double>() << "+0.00" << true << "" << false;
  }

  void shouldFillAnEditedLensAsTheListsShowIt() {
    QFETCH(QString, sph);
    QFETCH(std::optional<double>, add);
    LensModel lens = stored();
    lens.sph = sph;
    lens.add_power = add;

    const LensFormValues values = LensFormModel::startingValues(lens);

    QTEST(values.sph, "sphText");
    QTEST(LensChoices::sph().contains(values.sph), "sphPicked");
    QTEST(values.add, "addText");
    QTEST(LensChoices::add().contains(values.add), "addPicked");
    QCOMPARE(values.axis, QStringLiteral("90"));
    QCOMPARE(values.diameter, QStringLiteral("65"));
    // Prices keep a decimal even when whole, while a diameter of 65 is shown without one.
    QCOMPARE(values.selling, QStringLiteral("150.0"));
    QCOMPARE(values.coatings, (QStringList{"Blue Cut UV", "Sapphire"}));
  }

  void shouldKeepAnEditedLensOwnFieldsAndAnUntouchedAdd() {
    const LensModel lens = stored();
    LensFormValues values = LensFormModel::startingValues(lens);
    values.sph = "+1.50";

    // The form now holds ADD as "2.0", which is no entry of the list. record() must still read it
    // as a number, or saving an unrelated change would erase the ADD.
    const LensModel saved = LensFormModel::record(values, context(lens));

    QCOMPARE(saved.id, lens.id);
    QCOMPARE(saved.barcode, lens.barcode);
    QCOMPARE(saved.sold, 9);
    QCOMPARE(saved.created_at, lens.created_at);
    QCOMPARE(saved.updated_at, kSavedAt);
    QCOMPARE(saved.add_power, std::optional(2.0));
    QCOMPARE(saved.coatings, lens.coatings);
  }

  // Prices as the user's language writes them: "150,50" is 150.50 in French.
  void shouldReadPricesInTheUsersLanguage() {
    // The localizer is one shared instance and needs its assets path before it can load a
    // language.
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
    LensFormValues values = single();
    values.selling = QStringLiteral("150,50");
    // A point is accepted under French too, so both spellings of a decimal have to work side by
    // side.
    values.purchase = QStringLiteral("99.90");

    const QMap<LensField, const char*> errors = LensFormModel::fieldErrors(values, false);
    const LensModel saved = LensFormModel::record(values, context());
    // English is restored before the checks on the results, since a failing check returns from the
    // test at once and would leave French loaded for the tests that follow.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    QVERIFY(errors.isEmpty());
    QCOMPARE(saved.price, std::optional(150.5));
    QCOMPARE(saved.purchase_price, std::optional(99.9));
  }

  void shouldGiveANewLensItsIdAndBarcode() {
    const LensModel saved = LensFormModel::record(single(), context());

    QCOMPARE(saved.id, QStringLiteral("5000"));
    QCOMPARE(saved.barcode, QStringLiteral("7654321"));
    QCOMPARE(saved.sold, 0);
    QCOMPARE(saved.brand, std::optional<QString>("Essilor"));
    // An empty text field becomes no value at all in the record, not an empty string.
    QCOMPARE(saved.va, std::nullopt);
  }

  void shouldSaveNoAddForSingleVision_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("bulk");
    QTest::addColumn<std::optional<double>>("add");

    // The rows cover both ways of saving, because a single lens and a range go through different
    // functions and each has to drop the ADD.
    QTest::newRow("single vision, one lens") << "Single Vision" << false << std::optional<double>();
    QTest::newRow("single vision, a range") << "Single Vision" << true << std::optional<double>();
    QTest::newRow("bifocal keeps it") << "Bifocal" << false << std::optional(1.5);
  }

  void shouldSaveNoAddForSingleVision() {
    QFETCH(QString, type);
    QFETCH(bool, bulk);
    // The ADD was picked while the type was another; switching hides the field.
    LensFormValues values = range("+0.00", "+0.00", "+0.00", "+0.00");
    values.add = "1.50";
    values.type = type;

    // Equal bounds give a range of exactly one lens, so first() has something to return and the
    // same values serve both calls.
    const LensModel saved =
        bulk ? LensFormModel::bulkRecords(values, context()).first() : LensFormModel::record(values, context());

    QTEST(saved.add_power, "add");
  }

  void shouldCountAndToggleCoatings() {
    QStringList picked{"Sapphire"};
    // The toggled list is returned and not changed in place, so the result has to be assigned.
    picked = LensFormModel::toggledCoating(picked, "Mirror");
    QCOMPARE(LensFormModel::distinctCoatings(picked), 2);
    picked = LensFormModel::toggledCoating(picked, "Mirror");
    QCOMPARE(picked, QStringList{"Sapphire"});
    // A list with a repeated coating counts it once: three entries, two coatings.
    QCOMPARE(LensFormModel::distinctCoatings({"Mirror", "Mirror", "Sapphire"}), 2);
  }

  void shouldNeverGiveAnIdTwice() {
    LensIds ids;
    QCOMPARE(ids.reserve(1, 1000), 1000);
    // A range reaches ahead of the clock; the next save starts after its block.
    QCOMPARE(ids.reserve(85, 1001), 1001);
    // The block of 85 took 1001 to 1085, so the next id is 1086 although the clock says 1002. Once
    // the clock has passed the last id given, as at 5000, it is used again.
    QCOMPARE(ids.reserve(1, 1002), 1086);
    QCOMPARE(ids.reserve(1, 5000), 5000);
  }

  void shouldFormatDatesDayFirst_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << "05-03-2024";
    // A year of three digits is written as it is, without a leading zero.
    QTest::newRow("12 November 987") << QDate(987, 11, 12) << "12-11-987";
  }

  void shouldFormatDatesDayFirst() {
    QFETCH(QDate, date);
    QTEST(formatDate(date), "text");
  }
};

// The Q_OBJECT class lives in this source file, so its .moc file has to be included after the
// class, as on the next line.
ZZ_TEST_GUILESS_MAIN(lens_form_model_test, LensFormModelTest)
#include "lens_form_model_test.moc"
