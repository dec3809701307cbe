// The lens list's rules without widgets or a backend: the query of a page, the sort keys,
// the pager's range, the reading of an answer, the filter pills and the details' texts.

#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "screens/inventory/lenses/list/model/lens_details_text.h"
#include "screens/inventory/lenses/list/model/lens_filter_choice.h"
#include "screens/inventory/lenses/list/model/lens_list_query.h"
#include "screens/inventory/lenses/list/model/lens_page.h"
#include "screens/inventory/lenses/list/model/lens_stock_state.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Keys in extra overwrite the defaults through update(), so a case names only what differs. A row
// built without extra has the type Single Vision and no brand key at all, which the test of the
// filter options relies on.
Json aRow(const char* id, Json extra = Json::object()) {
  Json row{{"id", id}, {"sph", "-1.00"}, {"cyl", "-0.50"}, {"type", "Single Vision"}, {"quantity", 3}};
  row.update(extra);
  return row;
}

}  // namespace

// Qt Test runs a slot once for each row of the slot of the same name ending in _data. QFETCH and
// QTEST find a column by its name, so a renamed column must change in both slots.
class LensListRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The assets path has to be set before load(), which reads the language from there. English
    // stays loaded because captions and details are compared with English texts.
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldSortByTheKeyOfTheTableColumn_data() {
    QTest::addColumn<std::optional<int>>("column");
    QTest::addColumn<QString>("sortBy");

    QTest::newRow("none: newest first") << std::optional<int>() << "created_at";
    const char* keys[] = {"brand", "type", "sph", "cyl", "axis", "quantity", "price", "updated_at"};
    // The loop index is the column number, so the order of the keys is the rule under test: moving
    // a table column means moving its key here and in sortByFor. Column 5, for example, sorts by
    // quantity.
    for (int column = 0; column < 8; ++column) {
      QTest::newRow(keys[column]) << std::optional<int>(column) << QString::fromLatin1(keys[column]);
    }
    // The eight keys fill the columns 0 to 7, so 8 and -1 are the nearest numbers outside on
    // either side. Both fall back to created_at, as an unset column does.
    QTest::newRow("past the table") << std::optional<int>(8) << "created_at";
    QTest::newRow("before the table") << std::optional<int>(-1) << "created_at";
  }

  void shouldSortByTheKeyOfTheTableColumn() {
    QFETCH(std::optional<int>, column);

    QTEST(LensListQuery::sortByFor(column), "sortBy");
  }

  void shouldSendEveryKeyAsText_data() {
    QTest::addColumn<LensListQuery>("query");
    QTest::addColumn<Json>("params");

    // With only the user set, the defaults go out too: index 0 becomes page 1, and the unset
    // search, brand and type are sent as empty strings, not left out.
    QTest::newRow("the first load")
        << LensListQuery{.userId = "shop-1"}
        << Json{{"user_id", "shop-1"}, {"page", "1"},   {"limit", "10"},         {"q", ""},
                {"brand", ""},         {"type", ""},    {"sortBy", "created_at"}, {"sortDir", "desc"}};
    // The index counts from 0 and the sent page from 1, so 2 gives "3". The search loses its outer
    // spaces, and column 5 gives quantity.
    QTest::newRow("filtered, searched and sorted up on page 3")
        << LensListQuery{.userId = "shop-1", .pageIndex = 2, .pageSize = 50, .search = "  zei ", .brand = "Zeiss",
                         .type = "Progressive", .sortColumn = 5, .ascending = true}
        << Json{{"user_id", "shop-1"}, {"page", "3"},           {"limit", "50"},       {"q", "zei"},
                {"brand", "Zeiss"},    {"type", "Progressive"}, {"sortBy", "quantity"}, {"sortDir", "asc"}};
    QTest::newRow("sorted down")
        << LensListQuery{.userId = "shop-1", .sortColumn = 2, .ascending = false}
        << Json{{"user_id", "shop-1"}, {"page", "1"},   {"limit", "10"},  {"q", ""},
                {"brand", ""},         {"type", ""},    {"sortBy", "sph"}, {"sortDir", "desc"}};
  }

  void shouldSendEveryKeyAsText() {
    QFETCH(LensListQuery, query);

    QTEST(query.params(), "params");
  }

  void shouldShowThePagerRange_data() {
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<LensListQuery::PagerRange>("range");

    // Index 2 with ten rows a page starts at 2 * 10 + 1 = 21. The page would end at 30, so the end
    // is cut to the total of 25, and no next page is left.
    QTest::newRow("the last of 25") << 2 << 10 << 25LL << LensListQuery::PagerRange{21, 25, true, false};
    QTest::newRow("all ten on one page") << 0 << 10 << 10LL << LensListQuery::PagerRange{1, 10, false, false};
    QTest::newRow("a middle page") << 1 << 20 << 57LL << LensListQuery::PagerRange{21, 40, true, true};
    // An empty list reads 0 to 0; the plain sum would start it at 1.
    QTest::newRow("nothing") << 0 << 10 << 0LL << LensListQuery::PagerRange{0, 0, false, false};
  }

  void shouldShowThePagerRange() {
    QFETCH(int, pageIndex);
    QFETCH(int, pageSize);
    QFETCH(qint64, total);

    QTEST(LensListQuery::pagerRange(pageIndex, pageSize, total), "range");
  }

  void shouldReadAPageOnlyWithItsPageInformation_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("total");

    const Json rows = Json::array({aRow("1"), aRow("2")});
    QTest::newRow("with its total") << Json{{"data", rows}, {"pageInfo", {{"total", 57}}}} << true << 57LL;
    // When pageInfo is there without a total, the number of rows stands in for it, here 2.
    QTest::newRow("a total missing: the rows") << Json{{"data", rows}, {"pageInfo", Json::object()}} << true << 2LL;
    // This answer reports success with an empty list but carries no pageInfo. Refusing it keeps an
    // offline answer from being shown as a stock without lenses.
    QTest::newRow("the offline answer")
        << Json{{"data", Json::array()}, {"success", true}, {"offline", true}, {"message", "Operating in offline mode"}}
        << false << 0LL;
    QTest::newRow("a body total only") << Json{{"data", rows}, {"total", 2}} << false << 0LL;
    // The braces make data an object with an id, not an array, so this answer is refused although
    // its total is valid.
    QTest::newRow("no list") << Json{{"data", {{"id", "1"}}}, {"pageInfo", {{"total", 1}}}} << false << 0LL;
    // A total of the wrong type refuses the page; the row count replaces only a missing one.
    QTest::newRow("a total as text") << Json{{"data", rows}, {"pageInfo", {{"total", "2"}}}} << false << 0LL;
    QTest::newRow("a row that is no object") << Json{{"data", {7}}, {"pageInfo", {{"total", 1}}}} << false << 0LL;
  }

  void shouldReadAPageOnlyWithItsPageInformation() {
    QFETCH(Json, answer);
    QFETCH(bool, read);

    const std::variant<LensPage, QString> page = LensPage::read(answer);

    QCOMPARE(std::holds_alternative<LensPage>(page), read);
    // A refused answer holds a QString, and std::get<LensPage> would throw on it. The total of 0
    // in the refused rows is therefore never compared.
    if (read) {
      QTEST(std::get<LensPage>(page).total, "total");
    }
  }

  void shouldOfferTheTypesAndBrandsOfThePage() {
    // The rows cover the ways a value can drop out. " Zeiss " is trimmed and merges with the Zeiss
    // of row 3, while the blank type, the empty brand and the missing brand give no option. Rows 3
    // and 5 both bring Single Vision, which is offered once.
    const Json answer{{"data",
                       {aRow("1", {{"brand", " Zeiss "}, {"type", "Progressive"}}),
                        aRow("2", {{"brand", "essilor"}, {"type", " "}}), aRow("3", {{"brand", "Zeiss"}}),
                        aRow("4", {{"brand", ""}, {"type", "Bifocal"}}), aRow("5")}},
                      {"pageInfo", {{"total", 5}}}};

    const LensPage page = std::get<LensPage>(LensPage::read(answer));

    QCOMPARE(page.types, QStringList({"Bifocal", "Progressive", "Single Vision"}));
    // The order is case-sensitive: a capital Z sorts before a small e.
    QCOMPARE(page.brands, QStringList({"Zeiss", "essilor"}));
  }

  void shouldShowTheChosenFilterOnlyWhileThePageOffersIt_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("caption");

    QTest::newRow("a brand the page offers") << QStringList{"All Brands", "Zeiss"} << "Zeiss" << true << "Brand: Zeiss";
    QTest::newRow("no brand chosen") << QStringList{"All Brands", "Zeiss"} << "All Brands" << false << "All brands";
    // A choice that is missing from the options counts as no choice, so the pill falls back to its
    // resting caption and does not name a brand the menu lacks.
    QTest::newRow("a brand the page no longer has") << QStringList{"All Brands"} << "Zeiss" << false << "All brands";
  }

  void shouldShowTheChosenFilterOnlyWhileThePageOffersIt() {
    QFETCH(QStringList, options);
    QFETCH(QString, chosen);

    QTEST(LensFilterChoice::active(options, chosen), "active");
    QTEST(LensFilterChoice::caption(options, chosen, l10n::text("brand_col")), "caption");
  }

  void shouldTellTheStockStateOfAQuantity_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<LensStockState>("state");

    // The rows sit on both sides of each limit: 0 and below is out, 1 to 5 is low, and 6 is in
    // stock.
    QTest::newRow("0") << 0LL << LensStockState::Out;
    QTest::newRow("-2") << -2LL << LensStockState::Out;
    QTest::newRow("1") << 1LL << LensStockState::Low;
    QTest::newRow("5") << 5LL << LensStockState::Low;
    QTest::newRow("6") << 6LL << LensStockState::In;
  }

  void shouldTellTheStockStateOfAQuantity() {
    QFETCH(qint64, quantity);

    QTEST(lensStockState(quantity), "state");
  }

  void shouldTitleTheDetails_data() {
    QTest::addColumn<LensModel>("lens");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("brandTile");

    // An unset brand and an empty one differ. Unset gives "Lens" in the title and N/A in the tile;
    // the empty string of the next row is kept as it is, so that title starts with the separator.
    QTest::newRow("no brand, a sphere alone")
        << LensModel{.sph = "-1.25", .type = "Single Vision"} << QStringLiteral("Lens • Single Vision")
        << QStringLiteral("SPH -1.25") << QStringLiteral("N/A");
    QTest::newRow("an empty brand") << LensModel{.type = "Bifocal", .brand = QString()} << QStringLiteral(" • Bifocal")
                                    << QString() << QString();
    // Powers are written with a sign and two decimals, so the text "1" becomes +1.00. Powers that
    // are unset leave no gap or separator in the subtitle, as the first row shows.
    QTest::newRow("every power")
        << LensModel{.sph = "1", .cyl = "-0.50", .add_power = 2.0, .type = "Progressive", .brand = "Zeiss"}
        << QStringLiteral("Zeiss • Progressive") << QStringLiteral("SPH +1.00  ·  CYL -0.50  ·  ADD +2.00")
        << QStringLiteral("Zeiss");
  }

  void shouldTitleTheDetails() {
    QFETCH(LensModel, lens);

    QTEST(LensDetailsText::title(lens), "title");
    QTEST(LensDetailsText::subtitle(lens), "subtitle");
    QTEST(LensDetailsText::brand(lens), "brandTile");
  }

  void shouldWriteTheDetailsValues() {
    // Fields not named here stay unset, which gives the N/A cases below. Axis and diameter keep
    // one decimal, money two.
    const LensModel lens{.axis = 180.0, .diameter = 65.0, .price = 12.0};
    const LensModel bare{};

    QCOMPARE(LensDetailsText::axis(lens), QStringLiteral("180.0"));
    QCOMPARE(LensDetailsText::diameter(lens), QStringLiteral("65.0"));
    QCOMPARE(LensDetailsText::money(QStringLiteral("Rs"), lens.price), QStringLiteral("Rs 12.00"));
    QCOMPARE(LensDetailsText::money(QStringLiteral("Rs"), bare.purchase_price), QStringLiteral("N/A"));
    QCOMPARE(LensDetailsText::axis(bare), QStringLiteral("N/A"));
    QCOMPARE(LensDetailsText::diameter(bare), QStringLiteral("N/A"));
    // Day 5 and month 3 tell day-month order from month-day, and 23:59 shows that a late hour does
    // not move the date.
    QCOMPARE(LensDetailsText::day(QDateTime(QDate(2024, 3, 5), QTime(23, 59))), QStringLiteral("05-03-2024"));
  }

  void shouldCountPiecesInTheRightNumber_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QString>("text");

    QTest::newRow("one piece") << "en" << 1LL << "1 piece";
    QTest::newRow("no pieces") << "en" << 0LL << "0 pieces";
    QTest::newRow("two pieces") << "en" << 2LL << "2 pieces";
    // French uses the singular for 0 where English uses the plural, so the form has to come from
    // the loaded language and not from a test for 1.
    QTest::newRow("no piece in French") << "fr" << 0LL << "0 pièce";
    QTest::newRow("two pieces in French") << "fr" << 2LL << "2 pièces";
  }

  void shouldCountPiecesInTheRightNumber() {
    QFETCH(QString, language);
    QFETCH(qint64, quantity);
    QFETCH(QString, text);

    QVERIFY(Localizer::instance().load(language));
    // The text is taken while the case's language is loaded, and English comes back before the
    // comparison. QCOMPARE leaves the function when it fails, which would otherwise leave French
    // loaded for the next test.
    const QString pieces = LensDetailsText::pieces(quantity);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QCOMPARE(pieces, text);
  }

  void shouldColourACoatingByTheFirstRuleItMeets_data() {
    QTest::addColumn<QString>("coating");
    QTest::addColumn<QRgb>("color");

    // Several rules can match one coating, so their order decides: hydrophobic comes before UV,
    // and UV before blue. Letter case does not matter.
    QTest::newRow("UV before blue") << "Blue Cut UV" << LensDetailsText::kRed;
    QTest::newRow("hydrophobic") << "Hydrophobic" << LensDetailsText::kGreen;
    QTest::newRow("hydrophobic before UV") << "HYDROPHOBIC UV" << LensDetailsText::kGreen;
    QTest::newRow("blue") << "blue light filter" << LensDetailsText::kBlue;
    // Hydrophilic and hydrophobic share their first seven letters, so a rule matching a shorter
    // part would give both the same colour.
    QTest::newRow("hydrophilic") << "Hydrophilic" << LensDetailsText::kAmber;
    QTest::newRow("anything else") << "Anti-Glare" << LensDetailsText::kTeal;
  }

  void shouldColourACoatingByTheFirstRuleItMeets() {
    QFETCH(QString, coating);

    QTEST(LensDetailsText::coatingColor(coating), "color");
  }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc file has to be included after
// it.
ZZ_TEST_GUILESS_MAIN(lens_list_rules_test, LensListRulesTest)
#include "lens_list_rules_test.moc"
