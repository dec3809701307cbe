/*
 * Feeds values straight to the functions behind the shop page and compares what comes back: rates
 * parsed and formatted for a locale, profile values checked, turned into a record and stored,
 * error codes turned into messages, and a logo written to disk. Qt Test runs a method ending in
 * _data first and then calls its partner once per row; QFETCH finds the columns by name, so names
 * and types must agree on both sides. The tests share the process-wide settings store, which is
 * emptied before each run, and the application's data folder, which is not. The entry function at
 * the end creates the application and hands it the tests.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include "l10n/localizer.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/shop/password_reset/password_reset_dialog.h"
#include "screens/shop/password_reset/reset_request.h"
#include "screens/shop/shop_logo.h"
#include "screens/shop/shop_profile.h"
#include "screens/shop/tax_percentage.h"
#include "screens/shop/tax_settings_card.h"
#include "test_entries.h"

namespace {

using Json = ShopProfile::Json;
using Field = ShopProfile::Field;
using Outcome = TaxService::SaveOutcome;

// Stands in the rate column for "no value". It lies outside the accepted range of 0 to 100, so it
// cannot be mistaken for a rate a row expects.
constexpr double kRefused = -1;

// Each field passes the checks, so a test can spoil one and expect exactly one error. The name and
// the contact number carry outer blanks on purpose: the record and the stored values must come out
// without them.
ShopProfile::Values profile() {
  return {QStringLiteral(" Lumen Optics "), QStringLiteral(" +966 55 123 4567 "), QStringLiteral("owner@lumen.test"),
          QStringLiteral("12 Harbour Road"), QStringLiteral("SAR"), QStringLiteral("+966")};
}

}  // namespace

// The rules of the My Shop page that need no backend: the tax rate as typed, the profile's
// checks and what a save writes, the reset request's outcomes and the logo file.
class ShopRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each data row as well as each plain test. The exact key count and
  // the empty address expected further down rely on starting from an empty store.
  void init() { SettingsStore::instance().clear(); }

  void shouldReadARateOnlyWhenItIsOne_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("rate");
    QTest::newRow("whole") << "15" << "en_US" << 15.0;
    QTest::newRow("blanks around") << " 15 " << "en_US" << 15.0;
    QTest::newRow("dot decimal") << "17.5" << "en_US" << 17.5;
    QTest::newRow("zero") << "0" << "en_US" << 0.0;
    QTest::newRow("hundred") << "100" << "en_US" << 100.0;
    // In this locale the comma groups thousands, so it has no meaning in a rate. The next two rows
    // show that a comma locale takes both the comma and the dot as the decimal sign.
    QTest::newRow("comma on a dot machine") << "12,5" << "en_US" << kRefused;
    QTest::newRow("comma on a comma machine") << "12,5" << "de_DE" << 12.5;
    QTest::newRow("dot on a comma machine") << "12.5" << "de_DE" << 12.5;
    QTest::newRow("comma decimal in French") << "7,25" << "fr_FR" << 7.25;
    QTest::newRow("letters") << "abc" << "en_US" << kRefused;
    QTest::newRow("number then letters") << "15abc" << "en_US" << kRefused;
    QTest::newRow("empty") << "" << "en_US" << kRefused;
    QTest::newRow("blanks") << "   " << "en_US" << kRefused;
    QTest::newRow("negative") << "-5" << "en_US" << kRefused;
    QTest::newRow("above a hundred") << "150" << "en_US" << kRefused;
    QTest::newRow("a thousand grouped") << "1,500" << "en_US" << kRefused;
    // A NaN compares false with any number, so a range check that merely asks "below 0 or above
    // 100" would let it through. It has to be turned away explicitly or by a check that asks for
    // "inside the range".
    QTest::newRow("not a number") << "nan" << "en_US" << kRefused;
    QTest::newRow("infinite") << "inf" << "en_US" << kRefused;
    // A rate is never grouped: a comma is the decimal separator or nothing, in each of the
    // program's languages.
    QTest::newRow("0,050 in English") << "0,050" << "en" << kRefused;
    // Dropping the comma as a grouping sign would turn 0,05 into 5 and 0,050 into 50, both
    // believable rates. Refusing the text keeps such a slip from being saved.
    QTest::newRow("0,05 in English") << "0,05" << "en" << kRefused;
    QTest::newRow("0.050 in English") << "0.050" << "en" << 0.05;
    QTest::newRow("0,05 in Spanish") << "0,05" << "es" << 0.05;
    QTest::newRow("0,050 in French") << "0,050" << "fr" << 0.05;
    QTest::newRow("0,05 in Portuguese") << "0,05" << "pt" << 0.05;
    QTest::newRow("0,05 in Turkish") << "0,05" << "tr" << 0.05;
    // The dot groups and the comma is the decimal sign here, so a locale-aware parser could read
    // 1500.5. The row is refused for its grouping, and the value would be out of range besides.
    QTest::newRow("a thousand grouped in Spanish") << "1.500,5" << "es" << kRefused;
    QTest::newRow("0,050 in Urdu") << "0,050" << "ur" << kRefused;
    QTest::newRow("0,050 in Hindi") << "0,050" << "hi" << kRefused;
    // The escapes are the Arabic-Indic digits 0, 0 and 5 with the Arabic decimal separator U+066B
    // after the first, which gives 0.05.
    QTest::newRow("Arabic digits and separator") << "\u0660\u066B\u0660\u0665" << "ar" << 0.05;
    QTest::newRow("Arabic digits, whole") << "\u0661\u0665" << "ar" << 15.0;
    // U+066C is the Arabic thousands separator. It looks much like the decimal one, yet must be
    // refused just as a comma is in English.
    QTest::newRow("Arabic group separator") << "\u0660\u066C\u0660\u0665\u0660" << "ar" << kRefused;
    QTest::newRow("0,050 in Arabic") << "0,050" << "ar" << kRefused;
    QTest::newRow("ASCII digits in Arabic") << "17.5" << "ar" << 17.5;
    // Typed in the program's Arabic or Urdu on a machine set to English, or copied from a
    // right-to-left text, as the amount fields take them.
    QTest::newRow("Arabic digits on an English machine") << "\u0661\u0665" << "en" << 15.0;
    // The digits 1 and 7, the Arabic decimal separator and the digit 5 give 17.5, although the
    // locale passed in is English.
    QTest::newRow("Arabic separator on an English machine") << "\u0661\u0667\u066B\u0665" << "en" << 17.5;
    QTest::newRow("Urdu digits on an English machine") << "\u06F1\u06F5" << "en" << 15.0;
    // U+2066 and U+2069 are invisible direction marks that come along when text is copied. They
    // have to be dropped before the number is read, or 12.5 would be refused for no reason the
    // user can see.
    QTest::newRow("isolated as in right-to-left text") << "\u206612.5\u2069" << "en" << 12.5;
  }
  void shouldReadARateOnlyWhenItIsOne() {
    QFETCH(QString, typed);
    QFETCH(QString, locale);
    QFETCH(double, rate);
    const std::optional<double> read = TaxPercentage::parse(typed, QLocale(locale));
    // Comparing doubles for equality works here because a refused row holds this very constant and
    // not a computed value.
    if (rate == kRefused) {
      // The fallback of 0 is used just for the failure text, which prints the rate that was
      // wrongly accepted.
      QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
    } else {
      // A failed QVERIFY returns from the test, so the optional is not dereferenced while empty.
      QVERIFY(read);
      // For doubles QCOMPARE allows a tiny relative difference, which suits 0.05. Against an
      // expected 0 that allowance shrinks to nothing, so the zero row must match exactly.
      QCOMPARE(*read, rate);
    }
  }

  void shouldShowARateAsTheCardDoes_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << 15.0 << "en_US" << "15";
    // A whole rate is shown without decimals and a broken one with two, so 17.5 becomes 17.50
    // while 15 stays 15.
    QTest::newRow("fraction") << 17.5 << "en_US" << "17.50";
    QTest::newRow("fraction, comma machine") << 17.5 << "de_DE" << "17,50";
    QTest::newRow("zero") << 0.0 << "en_US" << "0";
    QTest::newRow("hundred") << 100.0 << "de_DE" << "100";
  }
  void shouldShowARateAsTheCardDoes() {
    QFETCH(double, rate);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QCOMPARE(TaxPercentage::format(rate, QLocale(locale)), shown);
    // The shown text must read back as the same rate, otherwise opening and saving the card would
    // change it. Comparing optionals is exact, which holds for these rows because 17.5 has an
    // exact binary form.
    QCOMPARE(TaxPercentage::parse(shown, QLocale(locale)), std::optional<double>(rate));
  }

  void shouldCheckEachProfileField_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString required = l10n::text("required");
    QTest::newRow("empty name") << Field::ShopName << "" << required;
    // Emptiness is judged on the text as typed, before any trimming, so two blanks pass.
    QTest::newRow("a name of blanks counts") << Field::ShopName << "  " << "";
    QTest::newRow("empty contact") << Field::ContactNumber << "" << required;
    QTest::newRow("empty address") << Field::Address << "" << required;
    QTest::newRow("empty e-mail") << Field::Email << "" << required;
    QTest::newRow("e-mail without @") << Field::Email << "owner.lumen.test" << l10n::text("invalid_email");
    // This check is looser than the one of the reset dialog: an @ is enough here, while the dialog
    // refuses the same address for want of a dot after it.
    QTest::newRow("e-mail with @") << Field::Email << "owner@lumen" << "";
    QTest::newRow("empty currency") << Field::Currency << "" << required;
    QTest::newRow("five-letter currency") << Field::Currency << "ABCDE" << "";
    QTest::newRow("six-letter currency") << Field::Currency << "ABCDEF" << l10n::text("max_5_chars");
    QTest::newRow("empty country code") << Field::CountryCode << "" << required;
    // The plus sign counts towards the limit: "+9665" is five characters and passes, "+96655" is
    // six and does not.
    QTest::newRow("five-letter country code") << Field::CountryCode << "+9665" << "";
    QTest::newRow("six-letter country code") << Field::CountryCode << "+96655" << l10n::text("too_long");
  }
  void shouldCheckEachProfileField() {
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QCOMPARE(ShopProfile::check(field, typed), message);
    ShopProfile::Values values = profile();
    // One field is replaced in a profile that otherwise passes, so the result must hold that
    // field's message and nothing else, or be empty when the row expects no message.
    values[field] = typed;
    QCOMPARE(ShopProfile::errors(values).value(field), message);
    QCOMPARE(ShopProfile::errors(values).size(), message.isEmpty() ? 0 : 1);
  }

  // Every twin under each of its names, trimmed; the flags as the numbers 1 and 0 and
  // the rate as a real number, as the other terminals read them.
  void shouldBuildTheRecordASaveSends_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<double>("rate");
    // The two flags differ in each row, so mixing them up would show. The whole rate 15 is there
    // to prove that it is still written as a real number.
    QTest::newRow("enabled, exclusive, 15") << true << false << 15.0;
    QTest::newRow("disabled, inclusive, 17.5") << false << true << 17.5;
  }
  void shouldBuildTheRecordASaveSends() {
    QFETCH(bool, enabled);
    QFETCH(bool, inclusive);
    QFETCH(double, rate);
    const TaxSettings::Values tax{enabled, QStringLiteral("GST"), rate, QStringLiteral("300-1"), inclusive,
                                  QStringLiteral("whatsapp")};
    const Json record = ShopProfile::record(profile(), QStringLiteral("owner-9"), tax);

    // The exact count catches a key that is added or dropped without the twins being considered.
    QCOMPARE(record.size(), std::size_t{24});
    QCOMPARE(record["id"], Json("owner-9"));
    for (const char* key : {"shopName", "shop_name"}) {
      QCOMPARE(record[key], Json("Lumen Optics"));
    }
    for (const char* key : {"shopContactNumber", "shop_contact_number", "shop_contact"}) {
      QCOMPARE(record[key], Json("+966 55 123 4567"));
    }
    for (const char* key : {"countryCode", "country_code"}) {
      QCOMPARE(record[key], Json("+966"));
    }
    for (const char* key : {"isTaxEnabled", "is_tax_enabled"}) {
      // The JSON library treats 1 and 1.0 as equal, so the comparison below would accept a real
      // number. The type has to be asked for separately.
      QVERIFY(record[key].is_number_integer());
      QCOMPARE(record[key], Json(enabled ? 1 : 0));
    }
    for (const char* key : {"isTaxInclusive", "is_tax_inclusive"}) {
      QVERIFY(record[key].is_number_integer());
      QCOMPARE(record[key], Json(inclusive ? 1 : 0));
    }
    for (const char* key : {"taxPercentage", "tax_percentage"}) {
      // For the same reason a rate of 15 written as an integer would compare equal to 15.0; this
      // line is what notices it.
      QVERIFY(record[key].is_number_float());
      QCOMPARE(record[key].get<double>(), rate);
    }
    QCOMPARE(record["tax_qr_code_type"], Json("whatsapp"));
  }

  void shouldStoreTheShopIdentityUnderEveryName() {
    SettingsStore& store = SettingsStore::instance();
    QVERIFY(store.apply(ShopProfile::storeChanges(profile())));
    for (const auto* key : {&keys::shopContactNumber, &keys::shopContactNumberTwin, &keys::shopContact}) {
      QCOMPARE(store.get(*key), std::optional<QString>(QStringLiteral("+966 55 123 4567")));
    }
    QCOMPARE(store.get(keys::shopName), std::optional<QString>(QStringLiteral("Lumen Optics")));
    QCOMPARE(store.get(keys::shopNameTwin), std::optional<QString>(QStringLiteral("Lumen Optics")));
    QCOMPARE(store.get(keys::shopEmail), std::optional<QString>(QStringLiteral("owner@lumen.test")));
    QCOMPARE(store.get(keys::shopAddressTwin), std::optional<QString>(QStringLiteral("12 Harbour Road")));
    QCOMPARE(store.get(keys::currency), std::optional<QString>(QStringLiteral("SAR")));
    QCOMPARE(store.get(keys::countryCode), std::optional<QString>(QStringLiteral("+966")));
    // Counts the whole store, so a change that writes one more key fails here even if each value
    // above is right.
    QCOMPARE(store.keys().size(), 10);
  }

  // The document first, then the settings store; null passes on, an empty text counts.
  void shouldLoadEachFieldFromItsFirstSource() {
    SettingsStore& store = SettingsStore::instance();
    store.set(keys::shopNameTwin, QStringLiteral("Stored Name"));
    store.set(keys::shopContact, QStringLiteral("0300 1234567"));
    store.set(keys::currency, QStringLiteral("PKR"));
    store.set(keys::shopEmail, QStringLiteral("stored@shop.test"));
    // The name skips its null and comes from the second spelling. The empty e-mail hides the
    // stored one. Contact number and currency are absent here and come from the store. The address
    // is null here and stored nowhere, so it ends up empty.
    const Json document{{"shopName", nullptr},   {"shop_name", "Document Name"}, {"email", ""},
                        {"shopAddress", nullptr}, {"countryCode", "+92"}};
    const ShopProfile::Values values = ShopProfile::load(document, store);
    QCOMPARE(values.shopName, QStringLiteral("Document Name"));
    QCOMPARE(values.email, QString());
    QCOMPARE(values.contactNumber, QStringLiteral("0300 1234567"));
    QCOMPARE(values.address, QString());
    QCOMPARE(values.currency, QStringLiteral("PKR"));
    QCOMPARE(values.countryCode, QStringLiteral("+92"));
  }

  // An address nobody has is answered as sent; a request that did not get through, or
  // that the provider failed, is a failure the user is told of.
  void shouldTellARealFailureFromAnUnknownAddress_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("failure");
    QTest::newRow("sent") << "" << true << "";
    // Both columns equal those of the row above, so nothing in the outcome lets the page tell the
    // two cases apart.
    QTest::newRow("unknown address") << "user-not-found" << true << "";
    QTest::newRow("no network") << "network-request-failed" << false << l10n::text("reset_link_network_failed");
    QTest::newRow("server error") << "internal-error" << false << l10n::text("reset_link_failed");
    QTest::newRow("throttled") << "too-many-requests" << false << l10n::text("reset_link_too_many");
    QTest::newRow("malformed address") << "invalid-email" << false << l10n::text("enter_valid_email");
  }
  void shouldTellARealFailureFromAnUnknownAddress() {
    QFETCH(QString, code);
    QFETCH(bool, sent);
    QFETCH(QString, failure);
    const shop::ResetRequest::Outcome outcome = shop::ResetRequest::outcomeOf(code);
    QCOMPARE(outcome.sent, sent);
    QCOMPARE(outcome.failure, failure);
  }

  void shouldCheckTheResetAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << l10n::text("please_enter_email");
    // The address needs exactly one @, something before it and a dot in the part after it. Outer
    // blanks are ignored, as the last row shows.
    QTest::newRow("no dot after @") << "owner@lumen" << l10n::text("enter_valid_email");
    QTest::newRow("nothing before @") << "@lumen.test" << l10n::text("enter_valid_email");
    QTest::newRow("two @") << "owner@@lumen.test" << l10n::text("enter_valid_email");
    QTest::newRow("plain") << "owner@lumen.test" << "";
    QTest::newRow("blanks around") << "  owner@lumen.test  " << "";
  }
  void shouldCheckTheResetAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QCOMPARE(shop::PasswordResetDialog::emailError(typed), message);
  }

  void shouldTellEachTaxSaveOutcomeApart_data() {
    QTest::addColumn<Outcome::Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tone");
    QTest::newRow("sent") << Outcome::Kind::SavedAndSent << l10n::text("tax_settings_saved_success")
                          << int(FloatingMessage::Tone::Success);
    QTest::newRow("here only") << Outcome::Kind::SavedLocallyOnly << l10n::text("tax_settings_saved_locally")
                               << int(FloatingMessage::Tone::Warning);
    QTest::newRow("not saved") << Outcome::Kind::Failed
                               << l10n::text("error_saving_tax_settings", QStringList{QStringLiteral("disk full")})
                               << int(FloatingMessage::Tone::Error);
  }
  void shouldTellEachTaxSaveOutcomeApart() {
    QFETCH(Outcome::Kind, kind);
    QFETCH(QString, text);
    QFETCH(int, tone);
    // The reason is passed with each kind, yet the expected text takes it in just for the failed
    // one.
    const TaxSettingsCard::Message message = TaxSettingsCard::messageFor(Outcome{kind, QStringLiteral("disk full")});
    QCOMPARE(message.text, text);
    QCOMPARE(int(message.tone), tone);
  }

  void shouldKeepTheLogoNameInsideTheDataFolder_data() {
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "shop-1" << "shop-1";
    // Dots and slashes are dropped and the rest is joined, so the id can neither name a folder nor
    // climb out of one.
    QTest::newRow("climbing out") << "../../etc/passwd" << "etcpasswd";
    QTest::newRow("backslashes") << "..\\..\\x" << "x";
    QTest::newRow("only dots") << ".." << "";
    // Letters outside the Latin alphabet are dropped as well; the digit survives, so this id still
    // gives a file name.
    QTest::newRow("non-latin letters") << "متجر7" << "7";
    QTest::newRow("empty") << "" << "";
  }
  void shouldKeepTheLogoNameInsideTheDataFolder() {
    QFETCH(QString, shop);
    QFETCH(QString, kept);
    QCOMPARE(ShopLogo::sanitisedId(shop), kept);
    const QString path = ShopLogo::path(shop);
    // With nothing left of the id there is no path. The picture named here is never created by the
    // test, so getting NoShop shows that the shop is checked before the file.
    if (kept.isEmpty()) {
      QCOMPARE(path, QString());
      QCOMPARE(ShopLogo::store(QStringLiteral("whatever.png"), shop), ShopLogo::Stored::NoShop);
      return;
    }
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(AppFolders::appSupport()).absolutePath());
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("shop_image_") + kept + QStringLiteral(".png"));
  }

  void shouldTakeOnlyPicturesScaledDown() {
    QTemporaryDir scratch;
    // The suffix claims a picture and the content is plain text, so the refusal must come from
    // reading the file.
    const QString text = scratch.filePath(QStringLiteral("notes.png"));
    QFile notes(text);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture at all");
    // Closing writes the buffered text to disk; before that the file could look empty to the code
    // that opens it by name.
    notes.close();
    QCOMPARE(ShopLogo::store(text, QStringLiteral("shop-1")), ShopLogo::Stored::NotAnImage);
    QVERIFY(!QFile::exists(ShopLogo::path(QStringLiteral("shop-1"))));

    const QString photo = scratch.filePath(QStringLiteral("front.jpg"));
    // Twice as wide as high, so the stored picture must measure kMaxSide by half of it: the longer
    // side is limited and the proportions stay.
    QImage wide(2000, 1000, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QVERIFY(wide.save(photo, "JPEG"));
    QCOMPARE(ShopLogo::store(photo, QStringLiteral("shop-1")), ShopLogo::Stored::Saved);
    QImageReader stored(ShopLogo::path(QStringLiteral("shop-1")));
    // The source was a JPEG, so this proves that the picture is encoded anew and not merely copied
    // under a .png name.
    QCOMPARE(stored.format(), QByteArray("png"));
    QCOMPARE(stored.size(), QSize(ShopLogo::kMaxSide, ShopLogo::kMaxSide / 2));
    // No scratch file is left beside it.
    QCOMPARE(QDir(AppFolders::appSupport()).entryList({QStringLiteral("shop_image_*")}, QDir::Files),
             QStringList{QStringLiteral("shop_image_shop-1.png")});
  }
};

// The folders object comes first and, since locals are destroyed in reverse, outlives the
// application. The value returned is the number of failed tests, so the process ends with zero
// only if none failed.
ZZ_TEST_ENTRY(shop_rules_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopRulesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shop_rules_test.moc"
