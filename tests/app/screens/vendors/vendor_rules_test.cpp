// The vendor screens' rules without widgets: initials and avatar colours, balances,
// the pager's figures and the add-vendor form's record.

#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/model/vendor_form_rules.h"
#include "screens/vendors/model/vendor_identity.h"
#include "screens/vendors/model/vendor_list_model.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Calls the vendor model's functions on plain values, without a backend or a controller. Most
// tests are a table of rows plus a body that fetches a row and compares it with the result. The
// one state they share is the language loaded in the Localizer: initTestCase() sets English, and a
// test that switches it has to put English back before anything can make it return early.
class VendorRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // A character is what a reader sees as one, never half of it.
  void shouldTakeInitialsByWhatAReaderSeesAsOneCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");

    QTest::newRow("two words") << "clearview lens lab" << "CL";
    QTest::newRow("one word") << "Harbour" << "H";
    // A run of spaces and tabs separates words just once, so no empty word supplies an initial.
    QTest::newRow("blanks around and between") << "  north \t  optics  " << "NO";
    // A name without any word falls back to "V", as the empty name below does.
    QTest::newRow("no words") << "   " << "V";
    QTest::newRow("empty") << "" << "V";
    QTest::newRow("Arabic") << "مختبر النور" << "ما";
    // The vowel mark is a code point of its own and has to stay with the letter it sits on.
    QTest::newRow("Arabic with a vowel mark") << "عُمر للبصريات" << "عُل";
    // Thumb and skin tone are two code points, four UTF-16 units. Taking the first QChar would
    // give half a surrogate pair.
    QTest::newRow("emoji with a skin tone") << "👍🏽 Optics" << "👍🏽O";
    // A flag is a pair of regional indicators; taking just one code point would lose the flag.
    QTest::newRow("flag") << "🇵🇰 Lens" << "🇵🇰L";
    // The base letter is upper-cased and its accent stays a separate code point, so the result is
    // not the composed letter.
    QTest::newRow("a combining accent") << "e\u0301clat lab" << "E\u0301L";
  }

  void shouldTakeInitialsByWhatAReaderSeesAsOneCharacter() {
    QFETCH(QString, name);
    QTEST(VendorIdentity::initials(name), "initials");
  }

  // FNV-1a is the same in every run, unlike qHash; the name counts trimmed and in any case.
  void shouldPickTheSameColourForTheSameNameEveryTime() {
    // With no bytes to mix in, the hash is its starting value.
    QCOMPARE(VendorIdentity::fnv1a(QByteArray()), 0x811C9DC5U);
    QCOMPARE(VendorIdentity::fnv1a(QByteArrayLiteral("a")), 0xE40C292CU);
    QCOMPARE(VendorIdentity::fnv1a(QByteArrayLiteral("foobar")), 0xBF9CF968U);
    QCOMPARE(VendorIdentity::color(QStringLiteral("  Clearview ")), VendorIdentity::color(QStringLiteral("clearview")));
    // The colour is the hash modulo 6 used as an index, here 4. A change to the hash, the modulus
    // or the order of the colours gives vendors other colours.
    QCOMPARE(VendorIdentity::color(QStringLiteral("a")), VendorIdentity::kColors.at(0xE40C292CU % 6));
    QSet<QRgb> used;
    for (const char* name : {"Clearview", "Harbour", "North", "Optica", "Lumen", "Aurum", "Vista", "Iris"}) {
      used.insert(VendorIdentity::color(QString::fromLatin1(name)));
    }
    // Eight names on six indexes must collide somewhere, so repeats are fine; the check fails only
    // if they all get one colour.
    QVERIFY(used.size() > 1);
  }

  void shouldReadBalancesInMinorUnits_data() {
    QTest::addColumn<Json>("vendor");
    QTest::addColumn<qint64>("minorUnits");
    QTest::addColumn<bool>("payable");

    QTest::newRow("a number") << Json{{"current_balance", 150.5}} << qint64(15050) << true;
    QTest::newRow("numeric text") << Json{{"current_balance", "99.99"}} << qint64(9999) << true;
    QTest::newRow("zero") << Json{{"current_balance", 0}} << qint64(0) << false;
    // A negative balance keeps its sign but does not count as payable; only an amount above zero
    // does.
    QTest::newRow("an advance") << Json{{"current_balance", -50}} << qint64(-5000) << false;
    // In doubles this is a tiny positive number, not zero. It must round to 0 minor units and must
    // not make the vendor payable.
    QTest::newRow("a tenth and two tenths") << Json{{"current_balance", 0.1 + 0.2 - 0.3}} << qint64(0) << false;
    QTest::newRow("absent") << Json::object() << qint64(0) << false;
    // Text that is no number reads as 0, the same as a missing balance, rather than failing.
    QTest::newRow("unreadable") << Json{{"current_balance", "n/a"}} << qint64(0) << false;
  }

  void shouldReadBalancesInMinorUnits() {
    QFETCH(Json, vendor);
    QTEST(VendorFields::balance(vendor), "minorUnits");
    QTEST(VendorFields::isPayable(vendor), "payable");
  }

  void shouldCountThePagerFromTheTotal_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("pages");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("hasPrevious");
    QTest::addColumn<bool>("hasNext");

    QTest::newRow("31 rows, page 1") << 1 << qint64(31) << qint64(3) << qint64(1) << qint64(15) << false << true;
    QTest::newRow("31 rows, page 2") << 2 << qint64(31) << qint64(3) << qint64(16) << qint64(30) << true << true;
    // At 15 rows a page, 31 rows need 3 pages. Page 3 starts at (3 - 1) * 15 + 1 = 31 and its end
    // is cut from 45 to the total, 31.
    QTest::newRow("31 rows, page 3") << 3 << qint64(31) << qint64(3) << qint64(31) << qint64(31) << true << false;
    // A total that fills the page exactly must not open an empty second one.
    QTest::newRow("exactly one page") << 1 << qint64(15) << qint64(1) << qint64(1) << qint64(15) << false << false;
    // With no rows there are 0 pages, yet both ends of the range are 1.
    QTest::newRow("nothing") << 1 << qint64(0) << qint64(0) << qint64(1) << qint64(1) << false << false;
  }

  void shouldCountThePagerFromTheTotal() {
    QFETCH(int, page);
    QFETCH(qint64, total);
    const VendorListModel::Pager pager = VendorListModel::pagerOf(page, total);
    QTEST(pager.pages, "pages");
    QTEST(pager.from, "from");
    QTEST(pager.to, "to");
    QTEST(pager.hasPrevious, "hasPrevious");
    QTEST(pager.hasNext, "hasNext");
  }

  void shouldStartTheFormFromTheRecordOrEmpty_data() {
    QTest::addColumn<std::optional<Json>>("vendor");
    QTest::addColumn<QStringList>("values");

    // An empty optional means a new vendor. Its opening balance starts as "0", not as empty text.
    QTest::newRow("a new vendor") << std::optional<Json>() << QStringList{"", "", "", "0"};
    QTest::newRow("a vendor to edit")
        << std::optional<Json>(Json{{"id", "v-1"}, {"name", "Clearview"}, {"contact_number", "+15550101"},
                                    {"address", "12 Harbour Road"}, {"opening_balance", 150}})
        << QStringList{"Clearview", "+15550101", "12 Harbour Road", "150"};
    // Keys missing from the record become empty text, except the opening balance, which becomes
    // "0" as for a new vendor.
    QTest::newRow("no opening balance") << std::optional<Json>(Json{{"id", "v-2"}, {"name", "North"}})
                                        << QStringList{"North", "", "", "0"};
  }

  void shouldStartTheFormFromTheRecordOrEmpty() {
    QFETCH(std::optional<Json>, vendor);
    QFETCH(QStringList, values);
    const VendorFormRules::Values start = VendorFormRules::startingValues(vendor);
    // The list is built in the order of the columns' values: name, phone, address, opening
    // balance.
    QCOMPARE((QStringList{start.name, start.phone, start.address, start.openingBalance}), values);
  }

  void shouldRefuseABlankName() {
    // The key's text: two copies of one literal need not share an address.
    const std::optional<const char*> blank = VendorFormRules::nameError(QStringLiteral("  \t "));
    // QVERIFY returns from the test when there is no error, so the dereference below is reached
    // only with a value. That value is a message key, not the message itself.
    QVERIFY(blank);
    QCOMPARE(QLatin1String(*blank), QLatin1String("please_enter_vendor_name"));
    QVERIFY(!VendorFormRules::nameError(QStringLiteral(" Clearview ")));
  }

  // The opening balance as the user's language writes it: "150,50" is 150.50 in French and
  // refused in English, where it reads two ways.
  void shouldReadTheOpeningBalanceInTheUsersLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<Json>("sent");  // null: refused
    QTest::newRow("a comma in French") << "fr" << "150,50" << Json(150.5);
    // French accepts the point as well as the comma, so both spellings give 150.5.
    QTest::newRow("a point in French") << "fr" << "150.50" << Json(150.5);
    QTest::newRow("a comma in English") << "en" << "150,50" << Json();
    QTest::newRow("beyond the largest amount") << "en" << "1000000000" << Json();
  }

  void shouldReadTheOpeningBalanceInTheUsersLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, opening);
    QFETCH(Json, sent);
    QVERIFY(Localizer::instance().load(language));
    const std::optional<const char*> error = VendorFormRules::openingBalanceError(opening);
    // Built for refused text too, but its amount is compared only in the rows that expect one.
    const Json body = VendorFormRules::creationBody(QStringLiteral("shop-1"), {.name = QStringLiteral("Clearview"),
                                                                              .phone = {},
                                                                              .address = {},
                                                                              .openingBalance = opening});
    // English comes back before the comparisons: a failing QCOMPARE returns at once and would
    // leave French loaded for the tests that follow.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    QCOMPARE(error.has_value(), sent.is_null());
    if (!sent.is_null()) {
      QCOMPARE(body.at("opening_balance"), sent);
    }
  }

  void shouldBuildTheCreationBodyInTheBackendsOrder_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<Json>("sent");

    QTest::newRow("two decimals") << "12.34" << Json(12.34);
    QTest::newRow("whole, as a real") << "150" << Json(150.0);
    // A cleared field is sent as 0.0 instead of being refused or left out.
    QTest::newRow("emptied") << "" << Json(0.0);
    QTest::newRow("a point last") << "7." << Json(7.0);
  }

  void shouldBuildTheCreationBodyInTheBackendsOrder() {
    QFETCH(QString, opening);
    QFETCH(Json, sent);
    const Json body = VendorFormRules::creationBody(
        QStringLiteral("shop-1"), {.name = QStringLiteral("  Clearview Lab "),
                                   .phone = QStringLiteral(" +15550101 "),
                                   .address = QStringLiteral(" 12 Harbour Road\n"),
                                   .openingBalance = opening});
    const Json expected{{"user_id", "shop-1"},
                        {"name", "Clearview Lab"},
                        {"contact_number", "+15550101"},
                        {"address", "12 Harbour Road"},
                        {"opening_balance", sent}};
    // Comparing the dumped text checks the order of the keys and the kind of number. As Json
    // values 150 and 150.0 are equal, but they are written differently.
    QCOMPARE(body.dump(), expected.dump());
  }
};

ZZ_TEST_GUILESS_MAIN(vendor_rules_test, VendorRulesTest)
#include "vendor_rules_test.moc"
