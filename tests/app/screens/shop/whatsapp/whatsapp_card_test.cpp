/*
 * Drives the WhatsApp card and its dialogs against a test backend, and checks the functions they
 * rest on with tables of values. A widget test usually prepares the backend, calls showCard(),
 * clicks through a dialog found among the card's children, and then reads the labels, the messages
 * and the requests the backend received. Answers arrive through the event loop, so results that
 * depend on one are awaited with the QTRY macros, while refusals made on the spot are checked at
 * once. The signed-in owner and the service live for the whole run; the backend's state, the
 * language and the card are renewed for each test.
 */
#include <algorithm>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/shop/whatsapp/country_picker.h"
#include "screens/shop/whatsapp/gettext_catalog.h"
#include "screens/shop/whatsapp/pairing_code_dialog.h"
#include "screens/shop/whatsapp/qr_code_dialog.h"
#include "screens/shop/whatsapp/template_editor_dialog.h"
#include "screens/shop/whatsapp/template_editor_text.h"
#include "screens/shop/whatsapp/test_recipient_dialog.h"
#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "screens/shop/whatsapp/whatsapp_card_state.h"
#include "screens/shop/whatsapp/whatsapp_confirm_dialog.h"
#include "screens/shop/whatsapp/whatsapp_settings_card.h"
#include "screenshot.h"
#include "services/http/session_token.h"
#include "services/whatsapp/whatsapp_service.h"
#include "signed_in_owner.h"
#include "test_harness.h"
#include "ui/busy_button.h"
#include "ui/floating_message.h"
#include "ui/look.h"
#include "ui/toggle_switch.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace


// Holds what the tests share. Anything a test does to the backend must happen before showCard() if
// the card's first status read is meant to see it.
class WhatsAppCardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    // The owner is created before the service and released after it in cleanupTestCase(), so the
    // backend is there for as long as the service is.
    owner_ = std::make_unique<SignedInOwner>();
    service_ = std::make_unique<WhatsAppService>();
  }
  void init() {
    // The card is given its shop; no shop id is stored.
    owner_->backend.reset();
    // The token is set after the global reset so that the reset cannot undo it. The language is
    // loaded again because some tests switch to Arabic or French.
    TestHarness::resetGlobalState();
    SessionToken::set(owner_->token);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
  void cleanup() {
    // The card is destroyed before the zoom goes back to normal, so no leftover widget has to
    // react to the change.
    card_.reset();
    Look::setZoom(1.0);
  }
  void cleanupTestCase() {
    service_.reset();
    owner_.reset();
  }

  void shouldReadTheLinkStateFromStatusAlone_data() {
    QTest::addColumn<Json>("status");
    QTest::addColumn<bool>("linked");
    QTest::newRow("connected") << Json{{"status", "CONNECTED"}, {"is_active", true}} << true;
    QTest::newRow("lower case") << Json{{"status", "connected"}} << true;
    // The flag and the status contradict each other in this row and in the one without a status;
    // in both, the status wins.
    QTest::newRow("inactive yet connected") << Json{{"status", "CONNECTED"}, {"is_active", false}} << true;
    QTest::newRow("restored") << Json{{"status", "Restored"}} << true;
    QTest::newRow("active without status") << Json{{"is_active", true}} << false;
    QTest::newRow("pairing") << Json{{"status", "PAIRING_CODE_READY"}} << false;
    // Asking the JSON library for a string throws when the value is null, so this case has to be
    // read as "not linked" before any conversion.
    QTest::newRow("null") << Json{{"status", nullptr}} << false;
  }
  void shouldReadTheLinkStateFromStatusAlone() {
    QFETCH(Json, status);
    QFETCH(bool, linked);
    QCOMPARE(whatsapp_card::isLinked(status), linked);
  }

  void shouldBuildThePairingNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("sent");  // empty: refused
    // The leading 0 is a prefix for calls inside the country: it is dropped and 92 is put in
    // front, giving 923001234567.
    QTest::newRow("national with 0") << "03001234567" << "PK" << "923001234567";
    QTest::newRow("with + and code") << "+92 300-123 4567" << "PK" << "923001234567";
    // Here the calling code is recognised and not added twice. The Singapore row further down is
    // the counterpart, where the same kind of beginning belongs to the national number.
    QTest::newRow("already with code") << "923001234567" << "PK" << "923001234567";
    QTest::newRow("national without 0") << "3001234567" << "PK" << "923001234567";
    QTest::newRow("other country") << "050 123 4567" << "AE" << "971501234567";
    // A number typed with "+" keeps its own code, whatever country is picked.
    QTest::newRow("Colombian with +, Pakistan picked") << "+57 300 123 4567" << "PK" << "573001234567";
    // 00 is the dialled form of the plus sign, so the digits after it already begin with a calling
    // code and the picked country is ignored.
    QTest::newRow("Colombian with 00, Pakistan picked") << "0057 300 123 4567" << "PK" << "573001234567";
    QTest::newRow("UK trunk 0") << "07700 900123" << "GB" << "447700900123";
    // Russia's inner prefix is 8 and not 0, so the prefix to drop depends on the country: 8 912
    // 345-67-89 loses its 8 and gains a 7.
    QTest::newRow("Russian trunk 8") << "8 912 345-67-89" << "RU" << "79123456789";
    // This number has no inner prefix, so all nine digits stay and 56 goes in front.
    QTest::newRow("Chilean mobile") << "9 6123 4567" << "CL" << "56961234567";
    // A national number whose first digits happen to be the calling code still gains it.
    QTest::newRow("begins like the code") << "6512 3456" << "SG" << "6565123456";
    QTest::newRow("too short") << "123" << "PK" << "";
    QTest::newRow("too short with +") << "+57 12" << "PK" << "";
    // Sixteen digits, one more than an international number may have.
    QTest::newRow("too long") << "+1234567890123456" << "PK" << "";
    QTest::newRow("letters only") << "abc" << "PK" << "";
  }
  void shouldBuildThePairingNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, region);
    QFETCH(QString, sent);
    // A refused number becomes an empty string, which is how the table writes a refusal.
    QCOMPARE(whatsapp_card::pairingNumber(typed, region).value_or(QString()), sent);
  }

  // Every country with a calling code, named in the user's language; the hand-kept list
  // had 48, in English.
  void shouldListEveryCountryInTheUsersLanguage_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("digits");
    QTest::newRow("Colombia") << "CO" << "57";
    QTest::newRow("Chile") << "CL" << "56";
    QTest::newRow("Peru") << "PE" << "51";
    QTest::newRow("Yemen") << "YE" << "967";
    QTest::newRow("Syria") << "SY" << "963";
    QTest::newRow("Senegal") << "SN" << "221";
    QTest::newRow("Russia") << "RU" << "7";
    QTest::newRow("Singapore") << "SG" << "65";
    QTest::newRow("Thailand") << "TH" << "66";
  }
  void shouldListEveryCountryInTheUsersLanguage() {
    QFETCH(QString, region);
    QFETCH(QString, digits);
    // The language has to be loaded before the picker is built, since the rows are expected to be
    // named in it.
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    CountryPicker picker;
    const QListWidgetItem* row = pickerRow(picker, region);
    QVERIFY2(row, qPrintable(region));
    QVERIFY2(row->text().endsWith(QStringLiteral("(+%1)").arg(digits)), qPrintable(row->text()));
    // Two blanks separate the parts of a row's text, and the name is the second part. A name with
    // single blanks in it stays in one piece.
    const QString name = row->text().section(QStringLiteral("  "), 1, 1);
    QVERIFY2(!name.isEmpty() && std::all_of(name.begin(), name.end(),
                                            [](QChar letter) {
                                              // Blanks and punctuation are let through and only
                                              // letters are judged, so a country left untranslated
                                              // is caught by its Latin letters.
                                              return !letter.isLetter() || letter.script() == QChar::Script_Arabic;
                                            }),
             qPrintable(name));
  }

  void shouldSortTheCountriesAsTheLanguageDoes() {
    // By code points, "Égypte" would follow "Zimbabwe".
    QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
    CountryPicker picker;
    const QListWidgetItem* egypt = pickerRow(picker, QStringLiteral("EG"));
    const QListWidgetItem* spain = pickerRow(picker, QStringLiteral("ES"));
    const QListWidgetItem* denmark = pickerRow(picker, QStringLiteral("DK"));
    // All three rows must exist before they are dereferenced below.
    QVERIFY(egypt && spain && denmark);
    QVERIFY2(egypt->text().contains(QStringLiteral("Égypte")), qPrintable(egypt->text()));
    // In French the order is Danemark, Égypte, Espagne: the accent is ignored at first, and "eg"
    // comes before "es".
    QVERIFY(picker.list()->row(denmark) < picker.list()->row(egypt));
    QVERIFY(picker.list()->row(egypt) < picker.list()->row(spain));
  }

  // The country names' translations are read from gettext catalogs by our own reader.
  void shouldReadOnlyAWholeCatalog_data() {
    // The empty original carries the catalog's header, as gettext has it. It also sorts before
    // "Peru", which keeps the originals in the ascending order the format asks for.
    const QByteArray whole = catalogBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Peru", "بيرو"}});
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("peru");  // empty: no catalog
    QTest::newRow("whole") << whole << QStringLiteral("بيرو");
    // The last string ends in a two-byte letter and a closing zero byte. Cutting three bytes
    // removes both, so the table points past the end of the file.
    QTest::newRow("cut short") << whole.first(whole.size() - 3) << QString();
    // Twenty bytes are just the five leading numbers: they announce two entries whose tables are
    // not there.
    QTest::newRow("header only") << whole.first(20) << QString();
    QTest::newRow("not a catalog") << QByteArray("Peru=بيرو\n") << QString();
  }
  void shouldReadOnlyAWholeCatalog() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, peru);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("names.mo")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // The reader opens the file by name, so the buffered bytes must have reached the disk.
    file.close();
    const std::optional<GettextCatalog> catalog = GettextCatalog::read(file.fileName());
    QCOMPARE(catalog.has_value(), !peru.isEmpty());
    if (catalog) {
      QCOMPARE(catalog->translation(QStringLiteral("Peru")), peru);
      // The header is stored under the empty original. Looking up an empty text must not return it
      // as if it were a translation.
      QCOMPARE(catalog->translation(QString()), QString());
    }
  }

  void shouldPairTheNumberOfThePickedCountry() {
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    showCard();
    card_->showPairingCodeDialog();
    auto* dialog = card_->findChild<PairingCodeDialog*>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->countryButton(), Qt::LeftButton);
    auto* picker = dialog->findChild<CountryPicker*>();
    QVERIFY(picker);
    // The search takes a calling code as well as a name; the row for Colombia has to stay visible
    // under it.
    picker->searchField()->setText(QStringLiteral("+57"));
    QListWidgetItem* colombia = pickerRow(*picker, QStringLiteral("CO"));
    QVERIFY(colombia && !colombia->isHidden());
    // Emits the signal the list sends when a row is activated, which spares the test from finding
    // the row's position on screen.
    emit picker->list()->itemActivated(colombia);
    QCOMPARE(dialog->region(), QStringLiteral("CO"));

    dialog->phoneField()->setText(QStringLiteral("300 12"));
    QTest::mouseClick(dialog->generateButton(), Qt::LeftButton);
    // Asks whether the label would show within the dialog, so the result does not depend on the
    // window being on screen yet.
    QVERIFY(dialog->errorLabel()->isVisibleTo(dialog));
    QCOMPARE(dialog->errorLabel()->text(), Localizer::instance().text("whatsapp_pairing_number_invalid"));
    // The number is refused before anything is sent. The first request found further down is
    // therefore the one for the corrected number.
    QCOMPARE(requestsTo(QStringLiteral("/api/whatsapp/pair/shop-1")), Json::array());

    dialog->phoneField()->setText(QStringLiteral("300 123 4567"));
    QTest::mouseClick(dialog->generateButton(), Qt::LeftButton);
    QVERIFY(!dialog->errorLabel()->isVisibleTo(dialog));
    // The box does not exist until the backend has answered, so this waits for it while events are
    // processed.
    QTRY_VERIFY(dialog->codeBox());
    const Json pairing = requestsTo(QStringLiteral("/api/whatsapp/pair/shop-1")).at(0);
    // The backend logs the body as text. Parsing it makes the comparison independent of spacing.
    QCOMPARE(Json::parse(pairing["body"].get<std::string>()), Json({{"phone_number", "573001234567"}}));
  }

  void shouldTakeOnlyAWholeInternationalNumberForATest_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("recipient");  // empty: refused
    QTest::newRow("with + and blanks") << "+57 300 123 4567" << "573001234567";
    QTest::newRow("with 00 and dashes") << "0092-300-1234567" << "923001234567";
    // Without a plus sign the digits are still taken as complete, as long as they do not start
    // with a single 0. No country is picked here that could supply a missing code.
    QTest::newRow("digits only") << "971501234567" << "971501234567";
    QTest::newRow("national, no code") << "03001234567" << "";
    QTest::newRow("too short") << "+57 123" << "";
    QTest::newRow("too long") << "+1234567890123456" << "";
    // One letter among the digits refuses the whole text; keeping just the digits would address
    // another number.
    QTest::newRow("letters") << "+92 300 CALL ME" << "";
    QTest::newRow("empty") << "" << "";
  }
  void shouldTakeOnlyAWholeInternationalNumberForATest() {
    QFETCH(QString, typed);
    QFETCH(QString, recipient);
    QCOMPARE(whatsapp_card::testRecipient(typed).value_or(QString()), recipient);
  }

  void shouldDecodeOnlyADataUriQr() {
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAAAAADhZOFXAAAAF0lEQVR42mP4/5+BAYQZ4AwkJpRBhBoAfAQf4U8gu58AAAAASUVORK5CYII=");
    const QString bare = QString::fromLatin1(png.toBase64());
    QCOMPARE(whatsapp_card::qrImageBytes(QStringLiteral("data:image/png;base64,") + bare), png);
    // Without the "data:" part and its comma the text is not taken for a picture, even though it
    // would decode.
    QCOMPARE(whatsapp_card::qrImageBytes(bare), std::nullopt);
    // The expected message must be announced before the call that logs it. Qt Test also fails the
    // test if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Error decoding base64 QR: ")));
    QCOMPARE(whatsapp_card::qrImageBytes(QStringLiteral("data:image/png;base64,@@@")), std::nullopt);
  }

  void shouldReportTheReminderRun_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("counts") << Json{{"success", true}, {"sent_count", 2}, {"total_eligible", 3}} << "2/3";
    // Missing counts read as zero, so a successful run without them is still reported as one.
    QTest::newRow("no counts") << Json{{"success", true}} << "0/0";
    QTest::newRow("http") << Json{{"success", false}, {"message", "HTTP 500"}} << "HTTP 500";
    QTest::newRow("error only") << Json{{"success", false}, {"error", "quota"}} << "quota";
    QTest::newRow("neither") << Json{{"success", false}} << "Unknown error";
  }
  void shouldReportTheReminderRun() {
    QFETCH(Json, answer);
    QFETCH(QString, shown);
    const whatsapp_card::ReminderReport report = whatsapp_card::reminderReport(answer);
    // Folds both results into one text: "2/3" for a run that succeeded, the reason for one that
    // failed.
    QCOMPARE(report.succeeded ? QStringLiteral("%1/%2").arg(report.sent).arg(report.eligible) : report.failure, shown);
  }

  void shouldInsertPlaceholdersAtTheCursorOrTheEnd() {
    const QString text = QStringLiteral("Hi NAME!");
    // -1 for both positions means that the editor has no cursor yet, so the placeholder goes to
    // the end.
    const template_editor::Edit appended = template_editor::insertPlaceholder(text, -1, -1, "{shop_name}");
    QCOMPARE(appended.text, QStringLiteral("Hi NAME!{shop_name}"));
    QCOMPARE(appended.cursor, appended.text.size());
    // Positions 3 to 7 cover "NAME". The placeholder is 15 characters long, so the cursor ends at
    // 3 + 15 = 18, right before the exclamation mark.
    const template_editor::Edit replaced = template_editor::insertPlaceholder(text, 3, 7, "{customer_name}");
    QCOMPARE(replaced.text, QStringLiteral("Hi {customer_name}!"));
    QCOMPARE(replaced.cursor, 18);
  }

  void shouldWalkFromUnlinkedThroughPairingToConnected() {
    showCard();
    QVERIFY(!card_->state().isConnected());
    QCOMPARE(statusTitle(), Localizer::instance().text("whatsapp_not_linked"));

    card_->showPairingCodeDialog();
    auto* dialog = card_->findChild<PairingCodeDialog*>();
    QVERIFY(dialog);
    dialog->phoneField()->setText(QStringLiteral(" +92 300-123 4567 "));
    QTest::mouseClick(dialog->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog->codeBox());
    QVERIFY(dialog->generateButton()->isHidden());
    const Json pairing = requestsTo(QStringLiteral("/api/whatsapp/pair/shop-1")).at(0);
    QCOMPARE(Json::parse(pairing["body"].get<std::string>()), Json({{"phone_number", "923001234567"}}));

    QTest::mouseClick(dialog->codeBox(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    // The clipboard must hold the bare eight characters, so that the code can be pasted without a
    // dash in it.
    QCOMPARE(copied.size(), 8);
    QVERIFY(!copied.contains(QLatin1Char('-')));

    // The phone is linked at the backend first and the dialog closed afterwards, so a status read
    // on closing finds the link.
    movePhone("connected");
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // Both conditions are needed: while a read is under way the state may still be the earlier
    // one.
    QTRY_VERIFY(!card_->state().isLoading() && card_->state().isConnected());
    QCOMPARE(statusTitle(), Localizer::instance().text("whatsapp_linked"));
    QVERIFY(statusDetail().contains(QStringLiteral("+923001234567")));
  }

  void shouldShowTheQrImageOnlyForADataUri_data() {
    QTest::addColumn<bool>("withComma");
    QTest::newRow("data uri") << true;
    QTest::newRow("bare base64") << false;
  }
  void shouldShowTheQrImageOnlyForADataUri() {
    QFETCH(bool, withComma);
    showCard();
    // The backend's own answer is used for the data URI row; the other row replaces it with an
    // answer whose code lacks the prefix.
    if (!withComma) {
      const std::string bare =
          "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAAAAADhZOFXAAAAF0lEQVR42mP4/5+BAYQZ4AwkJpRBhBoAfAQf4U8gu58AAAAASUVORK5CYII=";
      owner_->backend.inject(
          {{"path", "/api/whatsapp/qr/shop-1"}, {"status", 200}, {"body", {{"success", true}, {"qr_code", bare}}}});
    }
    card_->showQrCodeDialog();
    QTRY_VERIFY(card_->findChild<QrCodeDialog*>());
    auto* dialog = card_->findChild<QrCodeDialog*>();
    QCOMPARE(dialog->showsImage(), withComma);
    // A non-empty result stands for a saved picture, so a dialog that could not be captured fails
    // the test.
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("whatsapp_qr_%1").arg(withComma ? "image" : "waiting")).isEmpty());
  }

  // No made-up number: a test goes to the linked phone's own number or one the user types.
  void shouldAskWhereTheTestGoesWhenThePhoneGaveNoNumber() {
    linkPhone();
    // Replaces the status answer with one that says connected but names no phone. It has to be in
    // place before the card is shown, because the card reads its status then.
    owner_->backend.inject({{"path", "/api/whatsapp/status/shop-1"},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", {{"success", true}, {"status", "CONNECTED"}}}});
    showCard();
    QVERIFY(card_->state().isConnected());

    card_->sendTestNotification();
    auto* dialog = card_->findChild<TestRecipientDialog*>();
    QVERIFY(dialog);
    // A national number passes in the pairing dialog, where a country is picked, but is refused
    // here. Neither the label nor the empty message list needs a wait.
    dialog->numberField()->setText(QStringLiteral("0300 1234567"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QVERIFY(dialog->errorLabel()->isVisibleTo(dialog));
    QCOMPARE(sentMessages(), Json::array());

    dialog->numberField()->setText(QStringLiteral("+57 300 123 4567"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(sentMessages().size(), std::size_t{1});
    QCOMPARE(sentMessages().at(0)["phone_number"], "573001234567");
  }

  void shouldShowDisconnectedAfterUnlinking() {
    // Linked before the card is shown, so that the card starts out connected and has something to
    // disconnect.
    linkPhone();
    showCard();
    QVERIFY(card_->state().isConnected());
    card_->confirmDisconnect();
    auto* confirm = card_->findChild<WhatsAppConfirmDialog*>();
    QVERIFY(confirm);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    // Waiting for the end of loading as well keeps the check from passing on a state in between.
    QTRY_VERIFY(!card_->state().isLoading() && !card_->state().isConnected());
    QCOMPARE(statusTitle(), Localizer::instance().text("whatsapp_not_linked"));
  }

  void shouldReportRemindersSent() {
    linkPhone();
    // Makes two customers due at the backend, which is where the two 2s in the expected message
    // come from: sent and eligible.
    control("POST", QStringLiteral("/__test/whatsapp/checkup-due"),
            {{"shop_id", "shop-1"},
             {"customers", Json::array({{{"name", "Ali"}, {"phone_number", "923211234567"}},
                                        {{"name", "Sara"}, {"phone_number", "923331234567"}}})}});
    showCard();
    card_->runManualCheckupScan();
    // An earlier message may be on screen first, so the wait is for the text and not just for any
    // message. The null check in front guards the time before the first one.
    QTRY_VERIFY(lastMessage() && lastMessage()->text() == Localizer::instance().text("checkup_reminders_sent",
                                                                                     QStringList{"2", "2"}));
    QCOMPARE(lastMessage()->tone(), FloatingMessage::Tone::Success);
  }

  void shouldRefuseTheReminderRunWhileUnlinked() {
    showCard();
    card_->runManualCheckupScan();
    // No wait is needed: the card refuses from the state it already holds, and the empty request
    // list below confirms that nothing was sent.
    QVERIFY(lastMessage());
    QCOMPARE(lastMessage()->text(), Localizer::instance().text("gateway_not_connected"));
    QVERIFY(requestsTo(QStringLiteral("/api/whatsapp/send-checkup-reminders/shop-1")).empty());
  }

  void shouldReportAWipeTheGatewayRefusedAsAFailure_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("accepted") << 200;
    QTest::newRow("server error") << 500;
  }
  void shouldReportAWipeTheGatewayRefusedAsAFailure() {
    QFETCH(int, status);
    showCard();
    if (status != 200) {
      owner_->backend.inject({{"path", "/api/whatsapp/disconnect/shop-1"}, {"status", status}, {"times", 1}});
      // Announced only for the failing row, since an expected message that never arrives would
      // fail the accepted one.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WhatsApp \\w+ failed: ")));
    }
    card_->confirmResetSession();
    auto* confirm = card_->findChild<WhatsAppConfirmDialog*>();
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    // Checked right after the click, before events are processed, so it proves that the card goes
    // into loading at once.
    QVERIFY(card_->state().isLoading());
    // A message that merely says the gateway is not connected does not end the wait; the one
    // looked for is the outcome of the wipe.
    QTRY_VERIFY(lastMessage() && lastMessage()->text() != Localizer::instance().text("gateway_not_connected"));
    QCOMPARE(lastMessage()->isError(), status != 200);
  }

  void shouldPreviewTheTemplateWithTheSampleOrder() {
    showCard();
    TemplateEditorDialog editor(cardServices(), WhatsappTemplateStore::Kind::OrderReady, QStringLiteral("t"));
    editor.editor()->setPlainText(QString());
    QCOMPARE(editor.preview()->text(), Localizer::instance().text("message_preview_placeholder"));
    // Two insertions in a row test the cursor as well: the second value must follow the first
    // directly, with nothing between them.
    editor.insertPlaceholder(QStringLiteral("{customer_name}"));
    editor.insertPlaceholder(QStringLiteral("{total_amount}"));
    QCOMPARE(editor.preview()->text(), QStringLiteral("Ahmed Raza Khan4500.00"));
    editor.editor()->setPlainText(QStringLiteral("   \n "));
    // A template of blanks and line breaks counts as empty, and the save is refused.
    QVERIFY(!editor.save());
    // The outer blanks and line breaks are cut when saving, while the break between the two lines
    // is part of the message and stays.
    editor.editor()->setPlainText(QStringLiteral("\n Ready {customer_name}\nThanks \n"));
    QVERIFY(editor.save());
    QCOMPARE(WhatsappTemplateStore::load(WhatsappTemplateStore::Kind::OrderReady),
             QStringLiteral("Ready {customer_name}\nThanks"));
  }

  // The pairing code reads whole beside its copy icon, up to the largest zoom (150 %,
  // twice the natural size).
  void shouldShowThePairingCodeWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    for (const char* language : {"en", "ar"}) {
      for (const double zoom : {1.0, 2.0}) {
        // The row name gives the zoom as the user sees it: 1.0 becomes 75 and 2.0 becomes 150.
        QTest::addRow("%s_%d", language, static_cast<int>(zoom * 75)) << QString::fromLatin1(language) << zoom;
      }
    }
  }
  void shouldShowThePairingCodeWhole() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    // Set before the card is built, so its widgets are laid out at this zoom from the start.
    // cleanup() sets it back.
    Look::setZoom(zoom);
    showCard();
    card_->showPairingCodeDialog();
    auto* pairing = card_->findChild<PairingCodeDialog*>();
    pairing->phoneField()->setText(QStringLiteral("03001234567"));
    QTest::mouseClick(pairing->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(pairing->codeBox());
    // Gives the layout time to settle around the new code box; the sizes measured below would
    // otherwise be those of an earlier layout.
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(pairing, QStringLiteral("whatsapp_pairing_code_%1_%2").arg(language).arg(int(zoom * 75)))
                 .isEmpty());

    const QLabel* code = pairing->codeLabel();
    // A label cuts text that does not fit without reporting it, so the width of the text in its
    // font is compared with the room inside the label.
    const int needed = code->fontMetrics().horizontalAdvance(code->text());
    QVERIFY2(needed <= code->contentsRect().width(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(code->contentsRect().width())));
    QVERIFY(code->contentsRect().height() >= code->fontMetrics().height());
    // Each widget's position is relative to its own parent. Both are mapped to the dialog, or the
    // two rectangles could not be compared.
    const QRect codeArea(code->mapTo(pairing, QPoint(0, 0)), code->size());
    const QRect iconArea(pairing->copyIcon()->mapTo(pairing, QPoint(0, 0)), pairing->copyIcon()->size());
    QVERIFY(!codeArea.intersects(iconArea));
    // The label may have room enough and still stick out of the box that frames it, so its place
    // within the box is checked as well.
    QVERIFY(QRect(QPoint(0, 0), pairing->codeBox()->size())
                .contains(QRect(code->mapTo(pairing->codeBox(), QPoint(0, 0)), code->size())));
  }

  void shouldLookWholeInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldLookWholeInEachLanguage() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    linkPhone();
    showCard();
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(card_.get(), QStringLiteral("whatsapp_card_linked_%1").arg(language)).isEmpty());
    card_->openTemplateEditor(kNotificationRows[0]);
    auto* editor = card_->findChild<TemplateEditorDialog*>();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(!saveScreenshot(editor, QStringLiteral("whatsapp_editor_%1").arg(language)).isEmpty());
    // Closes the editor before the next dialog is opened, so that the two do not stand over the
    // card together.
    editor->reject();
    card_->showPairingCodeDialog();
    auto* pairing = card_->findChild<PairingCodeDialog*>();
    pairing->phoneField()->setText(QStringLiteral("03001234567"));
    // The card has already read its linked state. Resetting the backend now lets the pairing
    // request meet a fresh one and not the phone linked above.
    control("POST", QStringLiteral("/__test/reset"));
    QTest::mouseClick(pairing->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(pairing->codeBox());
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(pairing, QStringLiteral("whatsapp_pairing_%1").arg(language)).isEmpty());
    TestRecipientDialog recipient(card_.get());
    recipient.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recipient));
    // Clicked with the field still empty, so the picture includes the refusal and shows whether
    // its text fits in this language.
    QTest::mouseClick(recipient.sendButton(), Qt::LeftButton);
    QVERIFY(!saveScreenshot(&recipient, QStringLiteral("whatsapp_test_recipient_%1").arg(language)).isEmpty());
  }

 private:
  WhatsAppCardServices cardServices() { return WhatsAppCardServices{*service_, SignedInOwner::kShop}; }

  // A little-endian gettext catalog of the pairs, originals in the order given.
  static QByteArray catalogBytes(const QList<std::pair<QByteArray, QByteArray>>& pairs) {
    QByteArray strings;
    const auto count = quint32(pairs.size());
    // The header takes 20 bytes and each pair 16, a length and an offset in both tables. For two
    // pairs the strings start at byte 52.
    const quint32 stringsStart = 20 + 16 * count;
    // Copies the number as it lies in memory, so the catalog is little-endian because the machine
    // running the test is.
    const auto word = [](QByteArray& into, quint32 value) { into.append(reinterpret_cast<const char*>(&value), 4); };
    QByteArray originals;
    QByteArray translations;
    for (const auto& [original, translation] : pairs) {
      // Records each text's length and its offset from the start of the file, then appends the
      // text with a closing zero byte that the length leaves out. The offset must be taken before
      // appending.
      for (const auto& [text, table] : {std::pair{original, &originals}, std::pair{translation, &translations}}) {
        word(*table, quint32(text.size()));
        word(*table, stringsStart + quint32(strings.size()));
        strings.append(text).append('\0');
      }
    }
    QByteArray bytes;
    // The gettext magic number, revision 0, the number of pairs and the offsets of the two tables:
    // originals at 20 and translations behind them, at 36 for two pairs.
    for (const quint32 value : {0x950412deU, 0U, count, 20U, 20 + 8 * count}) {
      word(bytes, value);
    }
    // The order must match the offsets written above: header, originals, translations, strings.
    return bytes + originals + translations + strings;
  }

  // Finds a row by the region code kept in its user data, so it works in any language and for rows
  // hidden by a search. Returns null when the region has no row.
  static QListWidgetItem* pickerRow(const CountryPicker& picker, const QString& region) {
    for (int row = 0; row < picker.list()->count(); ++row) {
      if (picker.list()->item(row)->data(Qt::UserRole).toString() == region) {
        return picker.list()->item(row);
      }
    }
    return nullptr;
  }

  // Builds the card with its shop and returns once the first status read is over. A failed check
  // in a helper returns from the helper alone: Qt Test records the failure, but the calling test
  // carries on.
  void showCard() {
    card_ = std::make_unique<WhatsAppSettingsCard>(cardServices());
    card_->resize(1000, 860);
    card_->show();
    QVERIFY(QTest::qWaitForWindowExposed(card_.get()));
    QTRY_VERIFY(!card_->state().isLoading());
  }
  QString statusTitle() const {
    // The label is found by its object name. If it is missing, an empty text comes back and the
    // comparison fails without a null pointer being followed.
    const auto* label = card_->findChild<QLabel*>(QStringLiteral("whatsappStatusTitle"));
    return label ? label->text() : QString();
  }
  QString statusDetail() const {
    const auto* label = card_->findChild<QLabel*>(QStringLiteral("whatsappStatusDetail"));
    return label ? label->text() : QString();
  }
  // Searches from the window, since a message need not be a child of the card itself. The last one
  // found is taken for the newest; null means that none has been shown.
  FloatingMessage* lastMessage() const {
    const QList<FloatingMessage*> all = card_->window()->findChildren<FloatingMessage*>();
    return all.isEmpty() ? nullptr : all.last();
  }
  HttpReply control(const QByteArray& method, const QString& path, const Json& body = nullptr) {
    // With no body given, the default null sends an empty payload and not the word "null".
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    return client_.send(method, owner_->backend.url(path), payload, {{"Content-Type", "application/json"}});
  }
  Json sentMessages() { return control("GET", QStringLiteral("/__test/whatsapp/messages")).json()["data"]; }
  void movePhone(const char* stage) {
    const HttpReply reply = control("POST", QStringLiteral("/__test/whatsapp/phone"),
                                    {{"shop_id", "shop-1"}, {"stage", stage}, {"phone_number", "923001234567"}});
    QVERIFY2(reply.status == 200, reply.body.constData());
  }
  void linkPhone() {
    // Follows the steps of a user: the code is asked for first, then the phone is moved to
    // connected. The call runs the event loop until the answer is there.
    QVERIFY(QCoro::waitFor(service_->getQRCode(SignedInOwner::kShop)));
    movePhone("connected");
  }
  Json requestsTo(const QString& path) {
    // Starts as an empty array because a fresh JSON value is null, which would not equal the empty
    // array that tests compare with.
    Json matching = Json::array();
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request["path"] == path.toStdString()) {
        matching.push_back(request);
      }
    }
    return matching;
  }

  // Members are destroyed from the last to the first, so even without cleanup the card goes before
  // the service and the service before the owner.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<WhatsAppService> service_;
  std::unique_ptr<WhatsAppSettingsCard> card_;
  HttpTestClient client_;
};

// The folders object is created first and destroyed last, so it covers the whole life of the
// application and of the tests.
ZZ_TEST_ENTRY(whatsapp_card_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  WhatsAppCardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "whatsapp_card_test.moc"
