/*
 * Drives the repair receipt screen as a user would and checks what reaches the outside. One
 * signed-in owner, with its api client and local backend, serves the whole class and is reset
 * before each test, while printer, sharer, file dialogs and launcher are replaced by fresh
 * recorders. A typical test builds the screen from a job or an id, waits until its frame shows the
 * receipt, calls a frame action and then reads the recorders, the visible labels or the last
 * floating message. Screens are locals, so they are gone before the recorders they point to are
 * replaced.
 */
#include <memory>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "receipt_fakes.h"
#include "screens/receipts/receipt_frame.h"
#include "screens/repairing/receipt/repair_receipt_cards.h"
#include "screens/repairing/receipt/repairing_customer_receipt_screen.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "signed_in_owner.h"
#include "ui/floating_message.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;


namespace {


// A complete job with amounts as strings and several fields under both snake_case and camelCase
// keys. Removing one spelling leaves the other in place, which matters to tests that take a field
// away.
Json aJob() {
  return Json{{"user_id", SignedInOwner::kShop.toStdString()},
              {"name", "Ali Khan"},
              {"whatsapp_number", "03001234567"},
              {"whatsappNumber", "03001234567"},
              {"contact_number", "03001234567"},
              {"remarks", "Loose hinge, left nose pad missing"},
              {"serial", "0042"},
              {"total_amount", "1500"},
              {"totalAmount", "1500"},
              {"advance_amount", "1000"},
              {"advanceAmount", "1000"},
              {"balance", "500"},
              {"date", "2024-03-05"},
              {"due_date", "2024-03-08"},
              {"dueDate", "2024-03-08"}};
}

// Takes the record by value, so the caller's job stays as it was. A null in `changes` removes the
// key instead of storing null: {"whatsapp_number", nullptr} gives a job without that field.
Json with(Json record, const Json& changes) {
  for (const auto& [key, value] : changes.items()) {
    if (value.is_null()) {
      record.erase(key);
    } else {
      record[key] = value;
    }
  }
  return record;
}

// Every text the widget shows, without the marks that keep numbers left to right.
QStringList shownTexts(const QWidget* widget) {
  QStringList texts;
  for (const QLabel* label : widget->findChildren<QLabel*>()) {
    // Asks whether the label would show once its window does, so labels on hidden pages are left
    // out even if the window isn't on screen yet.
    if (label->isVisibleTo(widget->window())) {
      texts << l10n::withoutLeftToRightMarks(label->text());
    }
  }
  return texts;
}

// The last floating message shown over the window, if any.
FloatingMessage* lastMessage(QWidget* screen) {
  // Searches from the window, not the screen, so messages parented to the window are found. The
  // result is null when there are none, so callers check it before use.
  const QList<FloatingMessage*> messages = screen->window()->findChildren<FloatingMessage*>();
  return messages.isEmpty() ? nullptr : messages.last();
}

}  // namespace

// The repair receipt as the staff see it: given its job or reading it by id against the
// local backend, its cards and money, the paper and columns, and printing, saving and
// sending it.
class RepairReceiptScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    owner_ = std::make_unique<SignedInOwner>();
  }

  // QtTest calls this before each test and each table row. New recorders start empty, which lets
  // tests compare exact counts and whole lists. Language and direction are set again because a
  // failed check leaves a test at once, before any clean-up at its end.
  void init() {
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    printer_ = std::make_shared<RecordingPrinter>();
    sharer_ = std::make_shared<RecordingSharer>();
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    launcher_ = std::make_shared<RecordingLauncher>();
  }

  void cleanupTestCase() { owner_.reset(); }

  void shouldShowTheGivenJobWithoutAsking() {
    RepairingCustomerReceiptScreen screen(*owner_->api, aJob(), devices());
    screen.resize(1280, 900);
    screen.show();

    QTRY_VERIFY(screen.frame()->isShowingReceipt());
    QVERIFY(!screen.isLoading());
    QVERIFY(shownTexts(&screen).contains(QStringLiteral("Loose hinge, left nose pad missing")));
    // The request log must be empty altogether: a job passed in whole is shown without contacting
    // the backend.
    QVERIFY(owner_->backend.receivedRequests().empty());
  }

  void shouldReadTheJobByItsId_data() {
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("failure");  // injected status for the read; 0 for none
    QTest::addColumn<bool>("shown");

    QTest::newRow("a job the backend has") << true << 0 << true;
    QTest::newRow("an id it does not know: 404") << false << 0 << false;
    // The failure is injected for a job that does exist, so only the failing read can be the cause
    // of the empty result.
    QTest::newRow("the backend failing, nothing kept: the offline answer is no job") << true << 500 << false;
  }

  void shouldReadTheJobByItsId() {
    QFETCH(bool, known);
    QFETCH(int, failure);
    QFETCH(bool, shown);
    QString id = QStringLiteral("no-such-job");
    if (known) {
      // The job is created through the api first, and `waitFor` runs the event loop until the
      // reply is in, so the id is real when the screen asks for it.
      QCoro::Task<ApiResult> posting = owner_->api->post(QStringLiteral("/api/repairing"), aJob());
      const ApiResult created = QCoro::waitFor(std::move(posting));
      QVERIFY(created.ok());
      id = QString::fromStdString(created.value().body.at("id").get<std::string>());
    }
    if (failure != 0) {
      // Injected after the post and for this id's path only, so creating the job succeeds and
      // reading it fails.
      owner_->backend.inject({{"path", "/api/repairing/" + id.toStdString()}, {"status", failure}});
    }

    RepairingCustomerReceiptScreen screen(*owner_->api, id, devices());
    // The spy is attached before the screen is shown, so the signal can't be missed.
    QSignalSpy loaded(&screen, &RepairingCustomerReceiptScreen::loaded);
    screen.resize(1280, 900);
    screen.show();
    // Holds right after `show()` because the reply needs the event loop, which first runs again in
    // the wait below.
    QVERIFY(screen.isLoading());
    QTRY_COMPARE(loaded.count(), 1);

    QTRY_COMPARE(screen.frame()->isShowingReceipt(), shown);
    // Without a job the record isn't a JSON object; the "no data" text must then appear, and must
    // be absent otherwise.
    QCOMPARE(screen.record().is_object(), shown);
    QCOMPARE(shownTexts(&screen).contains(QStringLiteral("Ali Khan")), shown);
    QCOMPARE(shownTexts(&screen).contains(l10n::text("no_data_found")), !shown);
  }

  void shouldOfferNoActionsWithoutAJob() {
    RepairingCustomerReceiptScreen screen(*owner_->api, Json::object(), devices());
    screen.show();
    // There is no event to wait for when nothing should appear, so the loop simply runs for a
    // moment before the check.
    QTest::qWait(20);

    QVERIFY(!screen.frame()->isShowingReceipt());
    // The actions are called directly, as a button might, and must stop by themselves before
    // reaching a device.
    screen.frame()->printReceipt();
    screen.frame()->downloadReceipt();
    screen.frame()->sendWhatsAppReceipt();
    QVERIFY(printer_->jobNames.isEmpty() && dialogs_->requests.isEmpty() && launcher_->urls.isEmpty());
  }

  void shouldCountTheMoney_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<bool>("owed");

    // Only the camelCase keys are present, so this row proves they are read: 800 - 300 = 500.
    QTest::newRow("camelCase only: 800 less 300")
        << Json{{"name", "Ali"}, {"totalAmount", "800"}, {"advanceAmount", "300"}}
        << QStringList{"800.00 PKR", "- 300.00 PKR", "500.00 PKR"} << true;
    // 500 - 800 would be -300; the balance stops at 0 and isn't marked as owed, while the advance
    // is still shown in full.
    QTest::newRow("an advance above the total owes nothing")
        << Json{{"name", "Ali"}, {"total_amount", "500"}, {"advance_amount", "800"}}
        << QStringList{"500.00 PKR", "- 800.00 PKR", "0.00 PKR"} << false;
    // "abc" counts as 0 and so does the missing advance, so the receipt still opens.
    QTest::newRow("unreadable amounts count 0") << Json{{"name", "Ali"}, {"total_amount", "abc"}}
                                                << QStringList{"0.00 PKR", "- 0.00 PKR"} << false;
  }

  void shouldCountTheMoney() {
    QFETCH(Json, record);
    QFETCH(QStringList, amounts);
    QFETCH(bool, owed);

    RepairingCustomerReceiptScreen screen(*owner_->api, record, devices());
    screen.resize(1280, 900);
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());

    const QStringList texts = shownTexts(&screen);
    for (const QString& amount : amounts) {
      QVERIFY2(texts.contains(amount), qPrintable(amount));
    }
    const QList<QFrame*> boxes = screen.findChildren<QFrame*>();
    // The balance box is found by its dynamic property `kind`, so the test doesn't depend on where
    // it stands among the cards.
    const auto balance = std::find_if(boxes.cbegin(), boxes.cend(),
                                      [](const QFrame* box) { return box->property("kind") == "receiptBalance"; });
    QVERIFY(balance != boxes.cend());
    QCOMPARE((*balance)->property("owed").toBool(), owed);
  }

  void shouldWriteTheGenderLine_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QString>("line");  // "none" for no line

    // Age is a number here and a string in the "age only" row; both must be read.
    QTest::newRow("gender and age") << Json{{"gender", "Male"}, {"age", 40}} << "Male / 40 Yrs";
    QTest::newRow("gender only") << Json{{"gender", "Male"}} << "Male";
    // The slash stays even with no gender before it.
    QTest::newRow("age only") << Json{{"age", "40"}} << "/ 40 Yrs";
    QTest::newRow("neither") << Json{{"name", "Ali"}} << "none";
  }

  void shouldWriteTheGenderLine() {
    QFETCH(Json, record);
    QFETCH(QString, line);

    QCOMPARE(l10n::withoutLeftToRightMarks(RepairReceiptCards::genderLine(record).value_or(QStringLiteral("none"))),
             line);
  }

  void shouldStandInTwoColumnsFrom1024_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("twoColumns");

    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("1023") << 1023 << false;
    QTest::newRow("1280 after 900") << 1280 << true;
  }

  void shouldStandInTwoColumnsFrom1024() {
    QFETCH(int, width);
    QFETCH(bool, twoColumns);

    RepairingCustomerReceiptScreen screen(*owner_->api, aJob(), devices());
    // Starts narrow and is resized once the receipt is up, so the rows test how a visible screen
    // changes its columns and not just how it opens.
    screen.resize(900, 800);
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());
    screen.resize(width, 800);
    QTRY_COMPARE(screen.frame()->showsTwoColumns(), twoColumns);
  }

  void shouldPrintThePageOfThePaperThenShareIt_data() {
    QTest::addColumn<int>("paper");  // -1: as the screen opens
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");  // 0: as long as the receipt

    // Widths are in points, 72 to the inch. 206.93 is 73 mm, less than the roll's 80, while the 57
    // mm roll uses its full width: 57 / 25.4 * 72 = 161.57.
    QTest::newRow("the 80 mm roll it opens on") << -1 << 206.93 << 0.0;
    QTest::newRow("57 mm roll") << 0 << 161.57 << 0.0;
    QTest::newRow("A4") << 2 << 595.28 << 841.89;
    QTest::newRow("A5") << 3 << 419.53 << 595.28;
  }

  void shouldPrintThePageOfThePaperThenShareIt() {
    QFETCH(int, paper);
    QFETCH(double, width);
    QFETCH(double, height);
    RepairingCustomerReceiptScreen screen(*owner_->api, with(aJob(), {{"name", "A/B: C?"}}), devices());
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());
    // Paper 1 is preselected, which is what the row with -1 relies on.
    QCOMPARE(screen.frame()->selectedPaper(), 1);
    if (paper >= 0) {
      screen.frame()->selectPaper(paper);
    }

    screen.frame()->printReceipt();

    // The print job keeps the customer's name as typed. The shared file below gets an underscore
    // for each of "/", ":" and "?", so "A/B: C?" turns into "A_B_ C_"; the space stays.
    QCOMPARE(printer_->jobNames, QStringList{QStringLiteral("A/B: C?_repair_receipt.pdf")});
    // The expected sizes are rounded to two decimals, hence the tolerance.
    QVERIFY2(std::abs(printer_->pagePoints.first().width() - width) < 0.01,
             qPrintable(QString::number(printer_->pagePoints.first().width())));
    // A roll's page is as long as its content, so only the sheets have a height to compare.
    if (height > 0) {
      QVERIFY(std::abs(printer_->pagePoints.first().height() - height) < 0.01);
    }
    QCOMPARE(sharer_->fileNames, QStringList{QStringLiteral("A_B_ C__repair_receipt.pdf")});
  }

  void shouldSayInRedWhenThePrinterFails() {
    printer_->answer = plugins::PrintOutcome::Failed;
    RepairingCustomerReceiptScreen screen(*owner_->api, aJob(), devices());
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());

    screen.frame()->printReceipt();

    QVERIFY(lastMessage(&screen) && lastMessage(&screen)->isError());
    QCOMPARE(lastMessage(&screen)->text(), l10n::text("receipt_not_printed"));
    // Sharing follows a successful print only; a failed one must not offer the file.
    QVERIFY(sharer_->fileNames.isEmpty());
  }

  void shouldSaveUnderASafeNameAndOpenIt_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    QTest::newRow("no suffix typed") << "rec" << "rec.pdf";
    // The suffix is recognised whatever its case, so no second ".pdf" is added.
    QTest::newRow("capital suffix kept") << "REC.PDF" << "REC.PDF";
  }

  void shouldSaveUnderASafeNameAndOpenIt() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir folder;
    // The fake dialog answers with this path, as if the user had chosen it.
    dialogs_->path = folder.filePath(chosen);
    RepairingCustomerReceiptScreen screen(*owner_->api, with(aJob(), {{"name", "A/B: C?"}}), devices());
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());

    screen.frame()->downloadReceipt();

    QCOMPARE(dialogs_->requests.size(), 1);
    // The suggested name has the same replacements as the shared one, plus the job's own date.
    QCOMPARE(dialogs_->requests.first().suggestedName, QStringLiteral("A_B_ C__repair_receipt_2024-03-05.pdf"));
    QCOMPARE(dialogs_->requests.first().defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(dialogs_->requests.first().title, l10n::text("download_receipt"));
    QFile file(folder.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF starts with this signature, so the check tells a real document from an empty or
    // foreign file.
    QVERIFY(file.readAll().startsWith("%PDF"));
    // The path opened is the one written, suffix included, and not the one typed.
    QCOMPARE(launcher_->files, QStringList{folder.filePath(written)});
    QVERIFY(lastMessage(&screen));
    QCOMPARE(lastMessage(&screen)->text(), QStringLiteral("Receipt saved to: ") + folder.filePath(written));
  }

  void shouldSayInRedWhenTheFileCannotBeWritten() {
    // The folder doesn't exist, so writing fails after the dialog has been answered; the file must
    // then not be opened either.
    dialogs_->path = QStringLiteral("/nonexistent-folder/receipt.pdf");
    RepairingCustomerReceiptScreen screen(*owner_->api, aJob(), devices());
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());

    screen.frame()->downloadReceipt();

    QVERIFY(lastMessage(&screen) && lastMessage(&screen)->isError());
    QCOMPARE(lastMessage(&screen)->text(), l10n::text("receipt_not_saved"));
    QVERIFY(launcher_->files.isEmpty());
  }

  void shouldSendTheSummaryToTheJobsNumber_data() {
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QString>("number");  // empty: nothing is sent

    // The WhatsApp number wins although a contact number is there. Its leading 0 gives way to 92:
    // 03001234567 becomes 923001234567.
    QTest::newRow("the WhatsApp number") << Json{{"contact_number", "0311 7654321"}} << "923001234567";
    // The space is dropped as well: "0311 7654321" becomes 923117654321. `whatsappNumber` is still
    // in the job here and in the next row, but isn't used for sending.
    QTest::newRow("the contact number without one")
        << Json{{"whatsapp_number", nullptr}, {"contact_number", "0311 7654321"}} << "923117654321";
    QTest::newRow("neither") << Json{{"whatsapp_number", nullptr}, {"contact_number", nullptr}} << "";
  }

  void shouldSendTheSummaryToTheJobsNumber() {
    QFETCH(Json, changes);
    QFETCH(QString, number);
    RepairingCustomerReceiptScreen screen(*owner_->api, with(aJob(), changes), devices());
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());

    screen.frame()->sendWhatsAppReceipt();

    if (number.isEmpty()) {
      QVERIFY(launcher_->urls.isEmpty());
      QVERIFY(lastMessage(&screen));
      QCOMPARE(lastMessage(&screen)->text(), l10n::text("no_whatsapp_phone"));
      return;
    }
    QCOMPARE(launcher_->urls.size(), 1);
    const QUrl url = launcher_->urls.first();
    QVERIFY2(url.path().contains(number), qPrintable(url.toString()));
    // Decoded fully so that the line break and the asterisks can be compared as plain text.
    const QString text = QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
    QVERIFY2(text.contains(QStringLiteral("*Repair details:* Loose hinge, left nose pad missing\n")), qPrintable(text));
  }

  void shouldShowNoLogoWithoutAShop() {
    // Removed before the screen is built, so the receipt has no shop id from the start.
    SettingsStore::instance().remove(keys::shopId);
    RepairingCustomerReceiptScreen screen(*owner_->api, aJob(), devices());
    screen.show();
    QTRY_VERIFY(screen.frame()->isShowingReceipt());

    QVERIFY(screen.frame()->shop().logoFile.isEmpty());
  }

  void shouldLookRightInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");

    for (const char* language : {"en", "ar"}) {
      for (const int width : {1280, 900}) {
        // `newRow` copies its name, so the temporary text behind `qPrintable` may go at the end of
        // the statement.
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(language).arg(width))) << language << width;
      }
    }
  }

  void shouldLookRightInEnglishAndArabic() {
    QFETCH(QString, language);
    QFETCH(int, width);
    QVERIFY(Localizer::instance().load(language));
    // The direction is read from the localizer, so the language has to be loaded first.
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    QVERIFY(SettingsStore::instance().set(keys::currency, QStringLiteral("PKR")));
    const Json job = language == u"ar" ? with(aJob(), {{"name", "أحمد علي"}, {"gender", "ذكر"}, {"age", "40"}})
                                       : with(aJob(), {{"gender", "Male"}, {"age", "40"}, {"payment_method", "cash"}});
    {
      // The inner scope destroys the screen before language and direction are switched back below.
      RepairingCustomerReceiptScreen screen(*owner_->api, job, devices());
      screen.resize(width, 900);
      screen.show();
      QVERIFY(QTest::qWaitForWindowExposed(&screen));
      QTRY_VERIFY(screen.frame()->isShowingReceipt());
      QTest::qWait(50);
      // No pixels are compared; the test asks only that `saveScreenshot` returns something, for
      // each language at a two-column and a one-column width.
      QVERIFY(!saveScreenshot(&screen, QStringLiteral("repair_receipt_screen_%1_%2").arg(language).arg(width))
                   .isEmpty());
    }
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

 private:
  std::unique_ptr<SignedInOwner> owner_;
  // The recording devices the receipt is given.
  ReceiptDevices devices() const { return {printer_.get(), sharer_.get(), dialogs_.get(), launcher_.get()}; }

  // `devices()` hands out raw pointers and these members keep the ownership, so a screen must not
  // outlive the test that made it.
  std::shared_ptr<RecordingPrinter> printer_;
  std::shared_ptr<RecordingSharer> sharer_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
  std::shared_ptr<RecordingLauncher> launcher_;
};

// The private folders are set up before the application and, being declared first, are released
// after it. `qExec` returns non-zero when a test fails.
ZZ_TEST_ENTRY(repair_receipt_screen_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  RepairReceiptScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "repair_receipt_screen_test.moc"
