/*
 * Drives the shop page, its tabs, the tax card and the password reset dialog as a user would,
 * against a fixture with a backend, an identity provider and a document store. A test usually
 * prepares the server side, builds the widget, waits for its load to end, acts, and then compares
 * the screen, the local settings and the requests that arrived. Locale, zoom, language, tax
 * settings and the settings store are shared by the whole process, so init() and cleanup() bring
 * them to a known state around each test. The waiting checks (QTRY_*) run the event loop, without
 * which no request would finish.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/shop/my_shop_screen.h"
#include "screens/shop/my_shop_tabs.h"
#include "screens/shop/password_reset/password_reset_dialog.h"
#include "screens/shop/shop_identity_card.h"
#include "screens/shop/shop_profile_tab.h"
#include "screens/shop/tax_settings_card.h"
#include "screens/shop/whatsapp/whatsapp_settings_card.h"
#include "screenshot.h"
#include "services/http/session_token.h"
#include "services/settings/tax_service.h"
#include "services/whatsapp/whatsapp_service.h"
#include "shop_fixture.h"
#include "ui/busy_button.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/look.h"
#include "ui/text_field.h"
#include "utils/shell_zoom.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Field = ShopProfile::Field;

const char* const kOwnerEmail = "owner@lumen.test";
// The record of the fixture's own shop, which the tax card tests use. Tests that call signInOwner
// work on the record of the newly signed-up owner instead, under that owner's id.
const QString kShopPath = QStringLiteral("/api/users/") + QString::fromLatin1(ShopFixture::kShop);

// Gives null for a field whose editor is not a QLineEdit. The callers use the result unchecked,
// and one of them goes through all of ShopProfile::kFields, so each profile field must keep a line
// edit.
QLineEdit* input(ShopProfileTab* tab, Field field) { return qobject_cast<QLineEdit*>(tab->field(field)->editor()); }

}  // namespace

// QtTest runs the private slots in the order of their declaration, with init() before and
// cleanup() after each test and each data row. The fixture is borrowed, while the WhatsApp client
// belongs to the object and lasts for the whole run.
class MyShopBackendTest : public QObject {
  Q_OBJECT

 public:
  explicit MyShopBackendTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    // One gateway client for the whole run, as the application has: a card's request may
    // still be on its way when its test ends.
    whatsapp_ = std::make_unique<WhatsAppService>();
  }
  // Nothing on the server side carries over from the test before. The US locale makes the dot the
  // decimal mark, whatever machine this runs on. The tax settings get a rate of 10, which differs
  // from the 0 that a record without a rate gives, so the tests can tell when that record has been
  // read.
  void init() {
    fixture_.reset();
    fixture_.signIn();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TaxService::settings().set({true, QStringLiteral("VAT"), 10, QString(), false, QStringLiteral("zatca")});
  }
  // Runs after a failed test as well, so a German locale, a zoom of 1.5 or Arabic texts cannot
  // leak into the next one.
  void cleanup() {
    QLocale::setDefault(QLocale::c());
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // A rate that is not one is refused in its field and never saved as a guess.
  void shouldRefuseARateThatIsNotOne_data() {
    QTest::addColumn<QString>("typed");
    // Under the US locale the comma groups thousands, so "12,5" is neither 12.5 nor a proper 125,
    // and the card must not choose between them.
    QTest::newRow("comma on a dot machine") << "12,5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
  }
  void shouldRefuseARateThatIsNotOne() {
    QFETCH(QString, typed);
    fixture_.createRecord(QString::fromLatin1(ShopFixture::kShop), {{"id", ShopFixture::kShop}});
    TaxSettingsCard card(fixture_.auth.get());
    card.show();
    // The shop's record has no rate: once read, the card shows 0 in place of the 10 in force.
    QTRY_COMPARE(card.percentageInput()->text(), QStringLiteral("0"));
    // Drops the requests made by the load, so that the count below covers the click alone.
    fixture_.forgetRequestsSoFar();
    card.percentageInput()->setText(typed);
    QTest::mouseClick(card.saveButton(), Qt::LeftButton);
    // Compared at once, without waiting: the refusal has to happen during the click, before any
    // request is started, which is also why the button is not busy.
    QCOMPARE(card.percentageField()->error(), l10n::text("invalid_tax_percentage"));
    QVERIFY(!card.saveButton()->isBusy());
    // A request that must not come cannot be waited for, so the event loop gets some time in which
    // one would show up.
    QTest::qWait(100);
    QCOMPARE(fixture_.requestsTo("PUT", kShopPath).size(), std::size_t{0});
    // Still the record's rate, never 15 nor a guess at what was meant.
    QCOMPARE(SettingsStore::instance().get(keys::taxPercentage), std::optional<double>(0.0));
    QCOMPARE(TaxService::settings().taxPercentage(), 0.0);
  }

  void shouldTakeTheMachinesDecimalComma() {
    // Replaces the locale set by init(), and has to come before the card is built so that the card
    // works with the comma throughout.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fixture_.createRecord(QString::fromLatin1(ShopFixture::kShop), {{"id", ShopFixture::kShop}});
    TaxSettingsCard card(fixture_.auth.get());
    // The shop's record has no rate: once read, the card shows 0 in place of the 10 in force.
    QTRY_COMPARE(card.percentageInput()->text(), QStringLiteral("0"));
    // The spy has to be connected before the click, or a signal sent early would be missed.
    QSignalSpy saved(&card, &TaxSettingsCard::saved);
    card.percentageInput()->setText(QStringLiteral("12,5"));
    QTest::mouseClick(card.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(TaxService::settings().taxPercentage(), 12.5);
    // The recorded request holds its body as text, which is parsed again here. The typed "12,5"
    // must arrive as the JSON number 12.5, with no trace of the local comma.
    const Json sent = Json::parse(fixture_.requestsTo("PUT", kShopPath).at(0)["body"].get<std::string>());
    QCOMPARE(sent["tax_percentage"], Json(12.5));
  }

  // "Saved" only when the server took the settings; otherwise kept on this terminal, and
  // the owner is told so.
  void shouldSayWhereTheTaxSettingsWent_data() {
    // A null rule lets the server answer normally. The others make it fail with a status or drop
    // the connection, and these three must all give the same warning.
    QTest::addColumn<Json>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tone");
    QTest::newRow("accepted") << Json() << l10n::text("tax_settings_saved_success")
                              << int(FloatingMessage::Tone::Success);
    QTest::newRow("server error") << Json{{"status", 500}} << l10n::text("tax_settings_saved_locally")
                                  << int(FloatingMessage::Tone::Warning);
    QTest::newRow("refused") << Json{{"status", 403}} << l10n::text("tax_settings_saved_locally")
                             << int(FloatingMessage::Tone::Warning);
    QTest::newRow("no connection") << Json{{"drop", true}} << l10n::text("tax_settings_saved_locally")
                                   << int(FloatingMessage::Tone::Warning);
  }
  void shouldSayWhereTheTaxSettingsWent() {
    QFETCH(Json, rule);
    QFETCH(QString, text);
    QFETCH(int, tone);
    fixture_.createRecord(QString::fromLatin1(ShopFixture::kShop), {{"id", ShopFixture::kShop}});
    TaxSettingsCard card(fixture_.auth.get());
    // The shop's record has no rate: once read, the card shows 0 in place of the 10 in force.
    QTRY_COMPARE(card.percentageInput()->text(), QStringLiteral("0"));
    // Injected only after the card has read its record, and limited to PUT on the shop's path, so
    // that the failure hits the save alone. QFETCH gives a copy, which may be completed here.
    if (!rule.is_null()) {
      rule["path"] = kShopPath.toStdString();
      rule["method"] = "PUT";
      fixture_.backend.inject(rule);
    }
    QSignalSpy saved(&card, &TaxSettingsCard::saved);
    card.labelInput()->setText(QStringLiteral(" GST "));
    card.percentageInput()->setText(QStringLiteral("17.5"));
    QTest::mouseClick(card.saveButton(), Qt::LeftButton);
    // A second press while the first save runs does nothing.
    QTest::mouseClick(card.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.size(), 1);
    const auto message = saved.at(0).at(0).value<TaxSettingsCard::Message>();
    QCOMPARE(message.text, text);
    QCOMPARE(int(message.tone), tone);
    // Checked for each row: the label, trimmed from " GST ", and the rate apply on this terminal
    // whether or not the server took them.
    QCOMPARE(TaxService::settings().taxLabel(), QStringLiteral("GST"));
    QCOMPARE(SettingsStore::instance().get(keys::taxPercentage), std::optional<double>(17.5));
    // Two presses and one PUT show that the second press sent nothing.
    if (rule.is_null()) {
      QCOMPARE(fixture_.requestsTo("PUT", kShopPath).size(), std::size_t{1});
    }
  }

  // One press on Save has to reach the backend record, the users document, the local settings
  // store and the currency service.
  void shouldSaveTheProfileEverywhere() {
    const QString uid = signInOwner(true);
    MyShopScreen page(services());
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.profileTab()->values().shopName, QStringLiteral("Lumen Optics"));
    // The page is never shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the button would appear if the page did.
    QVERIFY(page.editButton()->isVisibleTo(&page));
    page.setEditing(true);
    QVERIFY(!page.editButton()->isVisibleTo(&page));
    ShopProfileTab* tab = page.profileTab();
    input(tab, Field::ContactNumber)->setText(QStringLiteral(" +966 55 123 4567 "));
    input(tab, Field::Currency)->setText(QStringLiteral("SAR"));
    input(tab, Field::CountryCode)->setText(QStringLiteral("+966"));
    // Forgets the requests of the load, so that the three PUTs below are those of the save.
    fixture_.forgetRequestsSoFar();
    QSignalSpy saved(&page, &MyShopScreen::profileSaved);
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("saveProfileButton")), Qt::LeftButton);
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(!page.isEditing());

    // The record, then the tax settings, then the currency, each to the owner's own record.
    const Json puts = fixture_.requestsTo("PUT", QStringLiteral("/api/users/") + uid);
    QCOMPARE(puts.size(), std::size_t{3});
    const Json record = Json::parse(puts.at(0)["body"].get<std::string>());
    // Pins the number of keys in the record, so a key added to or dropped from the save has to be
    // matched here.
    QCOMPARE(record.size(), std::size_t{24});
    // The contact number is written under three spellings of its key, each with the blanks around
    // it trimmed, and each is also kept in the local store.
    for (const char* key : {"shopContactNumber", "shop_contact_number", "shop_contact"}) {
      QCOMPARE(record[key], Json("+966 55 123 4567"));
      QCOMPARE(ShopFixture::stored(QLatin1String(key)), std::optional<QString>(QStringLiteral("+966 55 123 4567")));
    }
    // The profile save carries the tax settings along: the enabled flag as the number 1 and the
    // rate as 10.0, the values signInOwner put into the record.
    QCOMPARE(record["isTaxEnabled"], Json(1));
    QCOMPARE(record["taxPercentage"], Json(10.0));
    // waitFor runs the event loop until the coroutine has finished. The answer has two layers:
    // ok() says that the read worked, value() whether there was a document.
    const auto document = QCoro::waitFor(fixture_.firestore->getDocument(QStringLiteral("users"), uid));
    QVERIFY(document.ok() && document.value());
    QCOMPARE((*document.value())["shop_contact"], Json("+966 55 123 4567"));
    QCOMPARE(fixture_.currency->currency(), QStringLiteral("SAR"));
  }

  // A save once started runs to its end: the page closed at once still leaves the record,
  // the tax settings and the currency all written.
  void shouldSaveTheProfileToItsEndWhenThePageGoes() {
    const QString uid = signInOwner(true);
    // On the heap, so that the page can be deleted while its save is still running.
    auto* page = new MyShopScreen(services());
    QTRY_VERIFY(!page->isLoading());
    page->setEditing(true);
    input(page->profileTab(), Field::Currency)->setText(QStringLiteral("SAR"));
    fixture_.forgetRequestsSoFar();
    // The event loop does not turn between these two lines, so the save is cut off from its page
    // while requests are outstanding. The services belong to the fixture and outlive the page,
    // which lets the rest go through.
    page->saveProfile();
    delete page;

    QTRY_COMPARE(fixture_.requestsTo("PUT", QStringLiteral("/api/users/") + uid).size(), std::size_t{3});
    QTRY_COMPARE(fixture_.currency->currency(), QStringLiteral("SAR"));
  }

  void shouldKeepEditingWhenTheDocumentIsMissing() {
    // The backend has the owner's record but the users document is absent. The save must then
    // count as failed as a whole: an error is shown, editing goes on and the shop's name is not
    // stored locally.
    signInOwner(false);
    MyShopScreen page(services());
    page.show();
    QTRY_VERIFY(!page.isLoading());
    page.setEditing(true);
    ShopProfileTab* tab = page.profileTab();
    // Fills each field with something valid, the email being the one that needs a special form, so
    // that validation passes and the missing document is what stops the save.
    for (Field field : ShopProfile::kFields) {
      input(tab, field)->setText(field == Field::Email ? QStringLiteral("a@b.c") : QStringLiteral("X"));
    }
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("saveProfileButton")), Qt::LeftButton);
    QTRY_VERIFY(page.window()->findChild<FloatingMessage*>());
    QVERIFY(page.window()->findChild<FloatingMessage*>()->isError());
    QVERIFY(page.isEditing());
    QCOMPARE(ShopFixture::stored(QStringLiteral("shopName")), std::optional<QString>());
  }

  void shouldShowEachRuleUnderItsField() {
    signInOwner(true);
    MyShopScreen page(services());
    QTRY_VERIFY(!page.isLoading());
    page.setEditing(true);
    ShopProfileTab* tab = page.profileTab();
    // The address has no @, and the currency has six characters where five are the most. Both
    // faults must show after a single press, while the shop's name, which is fine, shows none.
    input(tab, Field::Email)->setText(QStringLiteral("owner.lumen.test"));
    input(tab, Field::Currency)->setText(QStringLiteral("ABCDEF"));
    fixture_.forgetRequestsSoFar();
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("saveProfileButton")), Qt::LeftButton);
    QCOMPARE(tab->field(Field::Email)->error(), l10n::text("invalid_email"));
    QCOMPARE(tab->field(Field::Currency)->error(), l10n::text("max_5_chars"));
    QCOMPARE(tab->field(Field::ShopName)->error(), QString());
    // Leaves time for a request that should not be sent before counting none of any kind.
    QTest::qWait(100);
    QCOMPARE(fixture_.receivedRequests().size(), std::size_t{0});
  }

  void shouldOfferEditingOnlyOnTheProfileTab() {
    signInOwner(true);
    MyShopScreen page(services());
    // True right after construction, because the load cannot finish before the event loop runs;
    // the next line catches the edit button in that state.
    QVERIFY(page.isLoading());
    QVERIFY(!page.editButton()->isVisibleTo(&page));
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(page.editButton()->isVisibleTo(&page));
    for (int tab : {MyShopTabs::WhatsApp, MyShopTabs::Tax}) {
      page.tabs()->choose(tab);
      QVERIFY(!page.editButton()->isVisibleTo(&page));
    }
  }

  // A staff sign-in has no owner's account: the page says whose profile it is instead of
  // loading for ever.
  void shouldSayWhoseProfileItIsWithoutTheOwnersAccount() {
    // Without signInOwner there is only the fixture's sign-in from init(), and no owner's account
    // at the identity provider.
    MyShopScreen page(services());
    auto* note = page.findChild<QLabel*>(QStringLiteral("shopProfileOwnerOnly"));
    QVERIFY(note);
    QTRY_VERIFY(note->isVisibleTo(&page));
    QVERIFY(!page.editButton()->isVisibleTo(&page));
  }

  // The two rows sit on either side of the limit: at exactly kCardWidth the navigation card is
  // shown, one pixel less gives the pills.
  void shouldSwitchToPillsBelowTheCardWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("card");
    QTest::newRow("just under") << MyShopTabs::kCardWidth - 1 << false;
    QTest::newRow("at the width") << MyShopTabs::kCardWidth << true;
  }
  void shouldSwitchToPillsBelowTheCardWidth() {
    QFETCH(int, width);
    QFETCH(bool, card);
    MyShopTabs tabs([](int) { return new QWidget; });
    tabs.resize(width, 600);
    tabs.show();
    QCOMPARE(tabs.showsNavigationCard(), card);
  }

  void shouldBuildTheWhatsAppAndTaxTabsAnewOnEachVisit() {
    QMap<int, int> builds;
    // The builder counts its calls for each tab and returns an empty widget, so only the moments
    // of building are tested.
    MyShopTabs tabs([&builds](int tab) {
      ++builds[tab];
      return new QWidget;
    });
    for (int tab : {MyShopTabs::WhatsApp, MyShopTabs::WhatsApp, MyShopTabs::Profile, MyShopTabs::WhatsApp,
                    MyShopTabs::Tax, MyShopTabs::Profile, MyShopTabs::Tax}) {
      tabs.choose(tab);
    }
    // WhatsApp is chosen twice in a row but built once for that visit, and again after Profile,
    // which makes 2. Tax is left for Profile and chosen again, also 2. Profile is built once and
    // kept through both returns, so what is typed there is not thrown away by a change of tab.
    QCOMPARE(builds, (QMap<int, int>{{MyShopTabs::Profile, 1}, {MyShopTabs::WhatsApp, 2}, {MyShopTabs::Tax, 2}}));
  }

  // An address nobody has is answered as sent; the provider sends to a known one.
  void shouldConfirmAResetForAnyWellFormedAddress_data() {
    QTest::addColumn<bool>("known");
    QTest::newRow("known") << true;
    QTest::newRow("unknown") << false;
  }
  void shouldConfirmAResetForAnyWellFormedAddress() {
    QFETCH(bool, known);
    // The dialog must confirm in both rows. Only the codes issued by the provider differ, and they
    // are looked at below.
    if (known) {
      fixture_.signUpOwner(QLatin1String(kOwnerEmail), true);
    }
    plugins::FirebaseAuth& auth = *fixture_.auth;
    shop::PasswordResetDialog dialog([&auth](QString email) { return shop::ResetRequest::send(auth, email); });
    dialog.show();
    // The blanks around the address must be trimmed, or the known owner would not be found and no
    // reset code would exist.
    dialog.emailField()->input()->setText(QStringLiteral("  ") + QLatin1String(kOwnerEmail));
    QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog.isConfirming());
    // A code counts only when both the address and the type match, so one issued to this owner for
    // another purpose is not taken for a reset.
    bool mailed = false;
    for (const Json& code : fixture_.oobCodes()) {
      mailed = mailed || (code.value("email", std::string()) == kOwnerEmail &&
                          code.value("requestType", std::string()) == "PASSWORD_RESET");
    }
    QCOMPARE(mailed, known);
  }

  // A request that did not get through leaves the form, with why, for another try.
  void shouldReportAFailedReset_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("no network") << "network-request-failed";
    QTest::newRow("server error") << "internal-error";
  }
  void shouldReportAFailedReset() {
    QFETCH(QString, code);
    QStringList asked;
    // Stands in for the provider: it notes the address and answers at once with the outcome for
    // the row's code, so the failure needs no real network fault.
    shop::PasswordResetDialog dialog([&asked, code](QString email) -> QCoro::Task<shop::ResetRequest::Outcome> {
      asked << email;
      co_return shop::ResetRequest::outcomeOf(code);
    });
    dialog.show();
    dialog.emailField()->input()->setText(QLatin1String(kOwnerEmail));
    QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
    // The end of the busy state marks the end of the request; only then can the form be expected
    // to show its error and be ready for another try.
    QTRY_VERIFY(!dialog.sendButton()->isBusy());
    QVERIFY(!dialog.isConfirming());
    QCOMPARE(dialog.emailField()->error(), shop::ResetRequest::outcomeOf(code).failure);
    // One entry means that one press asked once.
    QCOMPARE(asked, QStringList{QLatin1String(kOwnerEmail)});
  }

  void shouldShowTheTabsWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  // Takes pictures of the page, zoomed and not, and of the reset dialog. What is checked is that
  // the windows appear and that each screenshot is saved; the layout itself is not measured.
  void shouldShowTheTabsWhole() {
    QFETCH(QString, language);
    // Loaded before the page is built, so that its texts are in this language from the start.
    // cleanup() goes back to English.
    QVERIFY(Localizer::instance().load(language));
    signInOwner(true);
    auto* page = new MyShopScreen(services());
    ShellZoom window(page);
    window.resize(1016, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!page->isLoading());
    QTest::qWait(80);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("my_shop_profile_%1").arg(language)).isEmpty());
    page->setEditing(true);
    QTest::qWait(80);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("my_shop_editing_%1").arg(language)).isEmpty());
    page->tabs()->choose(MyShopTabs::WhatsApp);
    // The fixed waits give a freshly built tab time to load and lay itself out before its picture
    // is taken.
    QTest::qWait(400);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("my_shop_whatsapp_%1").arg(language)).isEmpty());
    page->tabs()->choose(MyShopTabs::Tax);
    QTest::qWait(300);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("my_shop_tax_%1").arg(language)).isEmpty());
    // The largest zoom: the pills replace the card and the choice boxes wrap their lines.
    Look::setZoom(1.5);
    QTest::qWait(150);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("my_shop_tax_%1_150").arg(language)).isEmpty());
    page->tabs()->choose(MyShopTabs::WhatsApp);
    QTest::qWait(150);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("my_shop_whatsapp_%1_150").arg(language)).isEmpty());
    // Back to normal size before the dialog is built, so that its picture is not taken at 1.5.
    Look::setZoom(1.0);
    auto* dialog = new shop::PasswordResetDialog([](QString) -> QCoro::Task<shop::ResetRequest::Outcome> {
      co_return shop::ResetRequest::Outcome{true, {}};
    }, &window);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("my_shop_reset_%1").arg(language)).isEmpty());
  }

 private:
  // Hands the page what it needs from the fixture, which must outlive each page built with it. The
  // last entry is a factory, since the WhatsApp tab is built anew on each visit and needs a new
  // card each time. whatsapp_ has to exist by then, which initTestCase() sees to.
  MyShopServices services() {
    return MyShopServices{*fixture_.api, *fixture_.auth, *fixture_.firestore, *fixture_.currency, nullptr,
                          whatsapp_.get(), [this] {
                            return new WhatsAppSettingsCard(
                                WhatsAppCardServices::ofSignedInShop(*whatsapp_, *fixture_.auth));
                          }};
  }

  // An owner signed in at the identity provider, with its shop on the backend and, when
  // asked, its users document; answers its id.
  QString signInOwner(bool withDocument) {
    const QString uid = fixture_.signUpOwner(QLatin1String(kOwnerEmail), true);
    // QVERIFY leaves the function with a bare return, which does not compile in one that returns a
    // QString, hence the lambda called on the spot. A failure is recorded, but signInOwner itself
    // goes on.
    [&] { QVERIFY(QCoro::waitFor(fixture_.auth->signInWithEmailAndPassword(QLatin1String(kOwnerEmail),
                                                                           QLatin1String(ShopFixture::kOwnerPassword)))
                      .ok()); }();
    if (withDocument) {
      [&] {
        QVERIFY(QCoro::waitFor(fixture_.firestore->setDocument(QStringLiteral("users"), uid,
                                                               {{"email", kOwnerEmail},
                                                                {"shopName", "Lumen Optics"},
                                                                {"shopAddress", "12 Harbour Road, Springfield"},
                                                                {"shopContactNumber", "+1 555 0142"},
                                                                {"currency", "$"},
                                                                {"countryCode", "+1"}},
                                                               false))
                    .ok());
      }();
    }
    fixture_.createRecord(uid, {{"id", uid.toStdString()},
                                {"account_type", "owner"},
                                {"is_tax_enabled", 1},
                                {"tax_percentage", 10}});
    // The three ids are the same because the owner's own record is also the shop's.
    SettingsStore& store = SettingsStore::instance();
    store.set(keys::uid, uid);
    store.set(keys::shopId, uid);
    store.set(keys::ownerId, uid);
    // Replaces the token from init(), so that the backend sees the requests that follow as coming
    // from this owner.
    SessionToken::set(fixture_.backend.createToken(uid, uid, QStringLiteral("owner")));
    return uid;
  }

  ShopFixture& fixture_;
  std::unique_ptr<WhatsAppService> whatsapp_;
};

// The order of these objects matters. The private folders come before anything that could read or
// write user settings, and destruction runs backwards: the test goes before the fixture it
// borrows, and the fixture before the application.
ZZ_TEST_ENTRY(my_shop_backend_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  MyShopBackendTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "my_shop_backend_test.moc"
