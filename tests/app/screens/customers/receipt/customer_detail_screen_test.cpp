/*
 * Shows an order's receipt on a real CustomerDetailScreen and checks its texts, its boxes and what
 * its actions hand to the devices. Tests start from anOrder(), change fields through with() or
 * onePair(), and wait in open() until the receipt is up before reading labels or pressing
 * anything. init() resets the shared state and makes fresh recorders, which take the place of
 * printer, sharer, file dialogs and launcher. Printing, saving and sending are then judged by what
 * those recorders hold.
 */
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "core/json_values.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "receipt_fakes.h"
#include "screens/customers/receipt/customer_detail_screen.h"
#include "screens/receipts/receipt_frame.h"
#include "screenshot.h"
#include "services/settings/tax_service.h"
#include "test_harness.h"
#include "ui/pill.h"
#include "ui/toggle_switch.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;


namespace {

const QString kShop = QStringLiteral("shop-1");

// An order as the order form saves it: three pairs, the third without a lens of its own.
Json anOrder() {
  // Dumped twice below: the first dump() makes text of the object, Json() wraps it as a string,
  // and the second dump() quotes and escapes that. A reader has to parse two times to reach the
  // values.
  const Json eyes{{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "-0.50"}, {"RIGHT EYE AXIS", "90"},
                  {"RIGHT EYE VA", "6/6"},    {"LEFT EYE SPH", "-1.00"},  {"LEFT EYE VA", "6/9"},
                  {"ADD SPH", "+1.00 (Right)"}, {"IPD SPH", "62"}};
  // "discount" holds what is left after the discount, not the amount taken off: 1000 - 900 gives
  // 100 off, or 10 %, and 900 - 500 leaves the balance of 400. Pairs are parted by a line of three
  // hyphens; there are three frames but only two lens entries. The amounts are text, as is the
  // age.
  return Json{{"name", "Ayesha Siddiqui"},
              {"serial", "0107"},
              {"contact_number", "0300 1234567"},
              {"whatsapp_number", "0311 7654321"},
              {"gender", "Female"},
              {"age", "34"},
              {"referred_by_doctor", "Dr. Imran"},
              {"date", "2024-03-05 10:00:00"},
              {"due_date", "2024-03-09T17:00:00"},
              {"remarks", "Anti-glare coating"},
              {"frame_details", "Ray-Ban RB3025 (Gold, 58)\n---\nOakley OX8046 (Black, 55)\n---\nVogue VO5286"},
              {"lens_details", "Right: Essilor 1.6 AR\nLeft: Essilor 1.6 AR\n---\nRight: Hoya 1.5\nLeft: Hoya 1.5"},
              {"eye_data", Json(eyes.dump()).dump()},
              {"total_amount", "1000"},
              {"discount", "900"},
              {"advance_amount", "500"},
              {"balance", "400"},
              {"payment_method", "card"},
              {"created_by_name", "owner@lenshub.pk"}};
}

// Replaces both texts with the first pair alone, without any separator; money, eyes and remarks
// stay as they were.
Json onePair(Json record) {
  record["frame_details"] = "Ray-Ban RB3025 (Gold, 58)";
  record["lens_details"] = "Right: Essilor 1.6 AR\nLeft: Essilor 1.6 AR";
  return record;
}

// Works on its own copy of the record. A null in the changes removes the field, so a row can test
// a missing value; anything else replaces the field whole, nested objects included.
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

// Every text the screen shows, without the marks that keep numbers left to right.
QStringList shownTexts(const QWidget* widget) {
  QStringList texts;
  for (const QLabel* label : widget->findChildren<QLabel*>()) {
    // Asks whether the label would show with its window, so one scrolled out of sight still
    // counts, while one inside a hidden parent does not.
    if (label->isVisibleTo(widget->window())) {
      texts << l10n::withoutLeftToRightMarks(label->text());
    }
  }
  return texts;
}

// Matches the whole text and answers the first label found, hidden ones included, or null when
// there is none.
const QLabel* labelShowing(const QWidget* widget, const QString& text) {
  for (const QLabel* label : widget->findChildren<QLabel*>()) {
    if (l10n::withoutLeftToRightMarks(label->text()) == text) {
      return label;
    }
  }
  return nullptr;
}

void open(CustomerDetailScreen& screen, int width = 1280) {
  screen.resize(width, 1000);
  screen.show();
  // The receipt may take some turns of the event loop to appear, so labels are read only after
  // this. On a timeout the check leaves open() alone, and the calling test still runs on with the
  // failure recorded.
  QTRY_VERIFY(screen.frame()->isShowingReceipt());
}

}  // namespace

// The order receipt as the staff see it after saving an order or from the register: its
// cards and money, the eye examination switch on screen and in print, and its actions.
class CustomerDetailScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  void init() {
    TestHarness::resetGlobalState();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // Set after the reset, which would otherwise be free to clear it.
    QVERIFY(SettingsStore::instance().set(keys::shopId, kShop));
    // New recorders for each test and each data row, so counts such as "one print job" start from
    // zero.
    printer_ = std::make_shared<RecordingPrinter>();
    sharer_ = std::make_shared<RecordingSharer>();
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    launcher_ = std::make_shared<RecordingLauncher>();
  }

  void shouldShowTheMoneyOfTheOrder_data() {
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("owed");

    // 1000 less 100 is 900 net; less the advance of 500, 400 is still owed.
    QTest::newRow("10 % off, half paid")
        << Json::object()
        << QStringList{"1000.00 PKR", "Discount (10%)", "- 100.00 PKR", "900.00 PKR", "CARD", "- 500.00 PKR",
                       "400.00 PKR"}
        << true;
    // Without a discount the net total is 1000, and an advance of 1200 would leave -200: the
    // receipt shows 0.00 and nothing owed. The record still stores a balance of 400, so the figure
    // shown must be worked out, not read. A missing payment method reads as CASH.
    QTest::newRow("an advance above the net total, paid how: cash")
        << Json{{"discount", nullptr}, {"advance_amount", "1200"}, {"payment_method", nullptr}}
        << QStringList{"1000.00 PKR", "CASH", "- 1200.00 PKR", "0.00 PKR"} << false;
  }

  void shouldShowTheMoneyOfTheOrder() {
    QFETCH(Json, changes);
    QFETCH(QStringList, shown);
    QFETCH(bool, owed);
    CustomerDetailScreen screen(with(anOrder(), changes), devices());
    open(screen);

    const QStringList texts = shownTexts(&screen);
    for (const QString& text : shown) {
      QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
    }
    // The discount line has to vanish with the field; only the second row mentions "discount" in
    // its changes.
    QCOMPARE(texts.contains(QStringLiteral("Discount (10%)")), !changes.contains("discount"));
    const QList<QFrame*> frames = screen.findChildren<QFrame*>();
    // The balance box is found by its "kind" property, and its "owed" property tells whether money
    // is outstanding, so renaming either breaks this test.
    const auto balance = std::find_if(frames.cbegin(), frames.cend(),
                                      [](const QFrame* box) { return box->property("kind") == "receiptBalance"; });
    QVERIFY(balance != frames.cend());
    QCOMPARE((*balance)->property("owed").toBool(), owed);
  }

  void shouldGiveEachPairItsBox_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("title");

    // The count is of frames named "glassesPair". A single pair gets none of them and appears
    // under the plain title instead.
    QTest::newRow("three pairs") << anOrder() << 3 << "Glasses ordered (3 pairs)";
    QTest::newRow("one pair") << onePair(anOrder()) << 0 << "Frame and lenses";
    // Five hyphens are not the separator of three, so the text must not be split into empty pairs
    // but shown as it is stored.
    QTest::newRow("only hyphens: one pair as stored")
        << with(anOrder(), {{"frame_details", "-----"}, {"lens_details", nullptr}}) << 0 << "Frame and lenses";
  }

  void shouldGiveEachPairItsBox() {
    QFETCH(Json, record);
    QFETCH(int, boxes);
    QFETCH(QString, title);
    CustomerDetailScreen screen(record, devices());
    open(screen);

    const QList<QFrame*> pairs = screen.findChildren<QFrame*>(QStringLiteral("glassesPair"));
    QCOMPARE(pairs.size(), boxes);
    const QStringList texts = shownTexts(&screen);
    QVERIFY2(texts.contains(title), qPrintable(texts.join(u'|')));
    if (boxes == 3) {
      // The third frame has no lens entry to match, so its box carries the placeholder text; the
      // second has Hoya lenses and must not. With several pairs the remarks are left off the
      // screen.
      QVERIFY(shownTexts(pairs.at(2)).contains(l10n::text("custom_entry_params")));
      QVERIFY(!shownTexts(pairs.at(1)).contains(l10n::text("custom_entry_params")));
      QVERIFY(!texts.contains(QStringLiteral("Anti-glare coating")));
    } else {
      QVERIFY(texts.contains(QStringLiteral("Anti-glare coating")));
      // A single pair shows the stored frame text unchanged, which for the last row means the
      // hyphens themselves.
      QVERIFY(texts.contains(json_values::textOrEmpty(json_values::member(record, "frame_details"))));
    }
  }

  void shouldReadTheEyeTestStoredAsTextOfText() {
    CustomerDetailScreen screen(anOrder(), devices());
    open(screen);

    const QWidget* table = screen.findChild<QWidget*>(QStringLiteral("eyeExamTable"));
    QVERIFY(table && table->isVisibleTo(&screen));
    const QStringList cells = shownTexts(table);
    // Two headings and values from either eye, plus the ADD and IPD entries. "+1.00 (Right)" must
    // arrive with its side note, and finding any of the values proves both layers of text were
    // parsed.
    for (const char* value : {"SPH", "AXS", "-1.25", "90", "6/9", "+1.00 (Right)", "62"}) {
      QVERIFY2(cells.contains(QLatin1String(value)), value);
    }
  }

  void shouldLeaveTheEyeTestOutOfThePrintWhenSwitchedOff_data() {
    QTest::addColumn<bool>("switchedOff");

    QTest::newRow("on, as it opens") << false;
    QTest::newRow("switched off") << true;
  }

  void shouldLeaveTheEyeTestOutOfThePrintWhenSwitchedOff() {
    QFETCH(bool, switchedOff);
    CustomerDetailScreen screen(anOrder(), devices());
    open(screen);
    auto* toggle = screen.findChild<ToggleSwitch*>(QStringLiteral("eyeExamSwitch"));
    // The switch has to start on, since the click below toggles it rather than setting a given
    // state.
    QVERIFY(toggle && toggle->isChecked());
    QVERIFY(screen.showsEyeExamination());

    if (switchedOff) {
      QTest::mouseClick(toggle, Qt::LeftButton);
    }
    // Printed after the switch is clicked, because the print has to follow the state the screen is
    // in at that moment.
    screen.frame()->printReceipt();

    QCOMPARE(screen.showsEyeExamination(), !switchedOff);
    QCOMPARE(screen.findChild<QWidget*>(QStringLiteral("eyeExamTable"))->isVisibleTo(&screen), !switchedOff);
    QCOMPARE(printer_->jobNames, QStringList{QStringLiteral("Ayesha Siddiqui_receipt.pdf")});
    // One call leaves the job name with the printer and the PDF's bytes with the sharer, and it is
    // these bytes that are read below.
    QCOMPARE(sharer_->pdfs.size(), 1);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(sharer_->pdfs.first()) > 0);
    // Closed before the probe opens the same path, so that buffered bytes have reached the disk.
    file.close();
    const QString printed = PdfProbe(path).text();
    // The frame's name must be there in both rows. It shows that text could be read from the PDF,
    // without which a missing "AXS" would prove nothing.
    QVERIFY(printed.contains(QStringLiteral("Oakley OX8046")));
    QCOMPARE(printed.contains(QStringLiteral("AXS")), !switchedOff);
  }

  void shouldSaveUnderTheOrdersName() {
    QTemporaryDir folder;
    // A name chosen without an extension: the saved file must gain ".pdf", as checked at the end.
    dialogs_->path = folder.filePath(QStringLiteral("rec"));
    CustomerDetailScreen screen(with(anOrder(), {{"name", "A/B: C?"}}), devices());
    open(screen);

    screen.frame()->downloadReceipt();

    QCOMPARE(dialogs_->requests.size(), 1);
    // Slash, colon and question mark each become an underscore and the space stays. The double
    // underscore is the replaced question mark followed by the one before "receipt". The day is
    // the order's own date without its time.
    QCOMPARE(dialogs_->requests.first().suggestedName, QStringLiteral("A_B_ C__receipt_2024-03-05.pdf"));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("rec.pdf"))));
  }

  // The figures of the receipt, with their minor units: they add up as on paper.
  void shouldSendTheReceiptsFiguresToTheWhatsAppNumber() {
    CustomerDetailScreen screen(anOrder(), devices());
    open(screen);

    screen.frame()->sendWhatsAppReceipt();

    QCOMPARE(launcher_->urls.size(), 1);
    // The order's "0311 7654321" loses its space and swaps the leading 0 for 92. The contact
    // number differs, so a mix-up of the two would be noticed.
    QVERIFY2(launcher_->urls.first().path().contains(QStringLiteral("923117654321")),
             qPrintable(launcher_->urls.first().toString()));
    // The message travels in the link's "text" parameter, so it is decoded in full, line breaks
    // included, and freed of direction marks before comparing.
    const QString text = l10n::withoutLeftToRightMarks(
        QUrlQuery(launcher_->urls.first()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded));
    QVERIFY2(text.contains(QStringLiteral("*Subtotal:* 1000.00 PKR\n*Discount (10%):* - 100.00 PKR\n*Net total:* "
                                          "900.00 PKR\n*Advance:* 500.00 PKR\n*Balance:* 400.00 PKR")),
             qPrintable(text));
    // An order for glasses must not carry the repair section.
    QVERIFY(!text.contains(l10n::text("repair_details")));
  }

  void shouldShowTheCustomerAndTheFulfilment_data() {
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    // "Yes" stands for outsourced, so it must be absent when the work stays in the shop, and so
    // must the address heading when the customer collects.
    QTest::newRow("collected, made in the shop")
        << Json::object() << QStringList{"0300 1234567", "Female / 34 Yrs", "Dr. Imran", "Self-Collection"}
        << QStringList{"Yes", "Delivery address"};
    QTest::newRow("delivered, outsourced")
        << Json{{"fulfillment_mode", "Delivery"},
                {"delivery_address", "12 Mall Road, Lahore"},
                {"is_outsourced", 1},
                {"vendor_name", "City Lab"}}
        << QStringList{"Delivery", "12 Mall Road, Lahore", "Yes", "City Lab"} << QStringList{};
    // Only the type differs from the row above: the number 1 counts as outsourced, the text "1"
    // does not, and the vendor's name is then held back too.
    QTest::newRow("outsourced as the text 1: not outsourced")
        << Json{{"is_outsourced", "1"}, {"vendor_name", "City Lab"}} << QStringList{}
        << QStringList{"Yes", "City Lab"};
    // With no contact number the WhatsApp number takes its place on the receipt.
    QTest::newRow("no contact number: the WhatsApp number")
        << Json{{"contact_number", nullptr}, {"referred_by_doctor", nullptr}} << QStringList{"0311 7654321"}
        << QStringList{"0300 1234567"};
  }

  void shouldShowTheCustomerAndTheFulfilment() {
    QFETCH(Json, changes);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    CustomerDetailScreen screen(with(anOrder(), changes), devices());
    open(screen);

    const QStringList texts = shownTexts(&screen);
    for (const QString& text : shown) {
      // Compares whole labels, not parts of them, so "Yes" or "Delivery" cannot be matched inside
      // a longer text.
      QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
    }
    for (const QString& text : hidden) {
      QVERIFY2(!texts.contains(text), qPrintable(text));
    }
    // Only the delivery row sets this field; in the others the screen falls back to
    // self-collection. The tone differs as well, "danger" for a delivery and "ink" for a
    // collection.
    const bool delivery = changes.contains("fulfillment_mode");
    const QLabel* mode =
        labelShowing(&screen, delivery ? QStringLiteral("Delivery") : QStringLiteral("Self-Collection"));
    QVERIFY(mode);
    QCOMPARE(mode->property("tone").toString(), delivery ? QStringLiteral("danger") : QStringLiteral("ink"));
  }

  void shouldNameWhoBookedTheOrderInThePill_data() {
    QTest::addColumn<Json>("createdBy");
    QTest::addColumn<QString>("pill");  // empty: none

    QTest::newRow("the owner's address") << Json("owner@lenshub.pk") << "Booked by Owner";
    QTest::newRow("a member of staff") << Json("Sara") << "Booked by Sara";
    // A name of spaces alone counts as no name.
    QTest::newRow("blank") << Json("  ") << "";
  }

  void shouldNameWhoBookedTheOrderInThePill() {
    QFETCH(Json, createdBy);
    QFETCH(QString, pill);
    CustomerDetailScreen screen(with(anOrder(), {{"created_by_name", createdBy}}), devices());
    open(screen);

    const auto* shown = screen.findChild<Pill*>(QStringLiteral("bookedBy"));
    // A pill that does not exist reads as empty text, which is what the blank row expects.
    QCOMPARE(shown ? shown->text() : QString(), pill);
  }

  void shouldLookRightInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("eyes");

    // Two languages, one or three pairs, and the eye test on or off make eight rows, each with its
    // own screenshot.
    for (const char* language : {"en", "ar"}) {
      for (const int pairs : {1, 3}) {
        for (const bool eyes : {true, false}) {
          const QString row = QStringLiteral("%1, %2 pairs, eye test %3").arg(language).arg(pairs).arg(eyes ? "on" : "off");
          QTest::newRow(qPrintable(row)) << language << pairs << eyes;
        }
      }
    }
  }

  void shouldLookRightInEnglishAndArabic() {
    QFETCH(QString, language);
    QFETCH(int, pairs);
    QFETCH(bool, eyes);
    QVERIFY(Localizer::instance().load(language));
    // Language, direction and tax are all set before the screen is built, so that it is made with
    // them from the start.
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    TaxSettings::Values tax;
    tax.isTaxEnabled = true;
    tax.taxLabel = QStringLiteral("GST");
    tax.taxPercentage = 17;
    TaxService::settings().set(tax);
    Json order = pairs == 1 ? onePair(anOrder()) : anOrder();
    if (language == u"ar") {
      // Only name, gender and booker turn Arabic; the numbers and the frame and lens texts stay
      // Latin, so the picture shows both directions of writing together.
      order = with(order, {{"name", "عائشة صديقي"}, {"gender", "أنثى"}, {"created_by_name", "سارة"}});
    }
    {
      // Lives in a block of its own, so it is gone before the language and direction are put back.
      CustomerDetailScreen screen(order, devices());
      screen.resize(1280, 1400);
      screen.show();
      QVERIFY(QTest::qWaitForWindowExposed(&screen));
      QTRY_VERIFY(screen.frame()->isShowingReceipt());
      screen.setEyeExamination(eyes);
      // Lets the event loop lay out and repaint after the switch, or the picture could show the
      // earlier state.
      QTest::qWait(50);
      // The file name carries all three parameters, so no row overwrites another's picture.
      QVERIFY(!saveScreenshot(&screen, QStringLiteral("order_receipt_screen_%1_%2pairs_eyes_%3")
                                           .arg(language)
                                           .arg(pairs)
                                           .arg(eyes ? "on" : "off"))
                   .isEmpty());
    }
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

 private:
  // The recording devices the receipt is given.
  ReceiptDevices devices() const { return {printer_.get(), sharer_.get(), dialogs_.get(), launcher_.get()}; }

  // The screen receives bare pointers to these. Each test's screen is a local variable and is gone
  // before init() replaces them.
  std::shared_ptr<RecordingPrinter> printer_;
  std::shared_ptr<RecordingSharer> sharer_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
  std::shared_ptr<RecordingLauncher> launcher_;
};

ZZ_TEST_ENTRY(customer_detail_screen_test) {
  // Declared before the application and so destroyed after it: what it sets up holds for the
  // application's whole life.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  CustomerDetailScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "customer_detail_screen_test.moc"
