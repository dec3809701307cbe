/*
 * Checks the help guide in two ways: its topics and their translation files as plain data, and the
 * screen that shows them as a user would work with it. Choosing a topic row changes the selected
 * index and the topic page, from which the step cards are read and compared by number and title.
 * Language, zoom and layout direction are shared by the whole application, so they are set before
 * a screen is built and put back between tests. The last test goes through combinations of
 * language and zoom, checks that no text is cut off and saves a picture of each.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/tools/instructions/help_center_screen.h"
#include "screens/tools/instructions/help_guide.h"
#include "screens/tools/instructions/help_step_badge.h"
#include "screens/tools/instructions/help_step_card.h"
#include "screens/tools/instructions/help_topic_row.h"
#include "screenshot.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "test_entries.h"

namespace {

// Reads the JSON file itself and does not ask Localizer, so the lookup cannot hide a key the file
// lacks. A file that cannot be opened or parsed gives an empty object, which the caller has to
// check for.
QJsonObject shippedTranslation(const QString& code) {
  QFile file(QDir(build_paths::sourceAssetsDir()).filePath(QStringLiteral("translations/%1.json").arg(code)));
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Every key the guide shows: the screen's own and those of each topic and step.
QStringList guideKeys() {
  // These four belong to the screen and are listed by hand; the rest follows from the topics, so a
  // new topic or step is checked for translations without a change here.
  QStringList keys{"help_center_title", "user_guide_title", "user_guide_subtitle", "need_further_help"};
  for (const HelpTopic& topic : HelpGuide::topics()) {
    keys << topic.titleKey << topic.descKey;
    for (const HelpStep& step : topic.steps) {
      keys << step.titleKey << step.descKey;
    }
  }
  return keys;
}

QList<HelpStepCard*> stepCards(const HelpCenterScreen& screen) {
  // Looks only inside the page now shown. Call it again after choosing another topic instead of
  // keeping the old list.
  return screen.topicPage()->findChildren<HelpStepCard*>();
}

QList<int> numbersOf(const QList<HelpStepCard*>& cards) {
  QList<int> numbers;
  for (const HelpStepCard* card : cards) {
    numbers << card->badge()->number();
  }
  return numbers;
}

// Gives 1 to count, so upTo(3) is 1, 2, 3. Comparing it with numbersOf checks the number of cards,
// their order and the start at 1 in one go.
QList<int> upTo(int count) {
  QList<int> numbers;
  for (int n = 1; n <= count; ++n) {
    numbers << n;
  }
  return numbers;
}

}  // namespace

class HelpCenterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  // Runs before each test and each data row, because the screenshot rows leave another zoom and
  // language behind. The layout direction is not reset here; a test that changes it sets it back
  // itself.
  void init() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldListEightTopicsOfTwentyFourStepsInOrder() {
    const std::vector<HelpTopic> topics = HelpGuide::topics();
    const QStringList expected{"getting_started",   "inventory_stock_movement", "customers_prescriptions",
                               "sales_pos_finance", "vendors_ledger_khata",     "repairing_services",
                               "receipts_printing_pdf", "vision_calculators_tools"};
    // Lined up with the names above by position, so a topic that is moved or added needs the same
    // change in both lists. Together they make the 24 checked at the end.
    const QList<int> stepCounts{3, 4, 4, 3, 2, 2, 3, 3};
    // Must come before the loop, which uses the positions of the expected list to read the topics.
    QCOMPARE(static_cast<int>(topics.size()), expected.size());
    int steps = 0;
    for (int i = 0; i < expected.size(); ++i) {
      const HelpTopic& topic = topics.at(static_cast<size_t>(i));
      QCOMPARE(topic.titleKey, expected.at(i) + QStringLiteral("_title"));
      QCOMPARE(topic.descKey, expected.at(i) + QStringLiteral("_desc"));
      QCOMPARE(static_cast<int>(topic.steps.size()), stepCounts.at(i));
      steps += static_cast<int>(topic.steps.size());
    }
    QCOMPARE(steps, 24);
    // Two samples from inside the topics, as the loop looks at the number of steps but not at
    // their keys.
    QCOMPARE(topics.at(2).steps.at(3).titleKey, QStringLiteral("outsource_lab_title"));
    QCOMPARE(topics.at(7).steps.at(2).descKey, QStringLiteral("age_add_calc_desc"));
  }

  // Each language has every text of the guide written out; a description left in
  // English would show one language inside another.
  void shouldHaveEveryGuideTextInEveryLanguage_data() {
    QTest::addColumn<QString>("code");
    for (const QString& code : Localizer::supportedLanguages()) {
      QTest::newRow(qPrintable(code)) << code;
    }
  }

  void shouldHaveEveryGuideTextInEveryLanguage() {
    QFETCH(QString, code);
    const QJsonObject texts = shippedTranslation(code);
    const QJsonObject english = shippedTranslation(QStringLiteral("en"));
    QVERIFY(!texts.isEmpty());
    const bool rightToLeft = code == QStringLiteral("ar") || code == QStringLiteral("ur");
    // Faults are collected instead of stopping at the first, so one run lists every key to be put
    // right in this language.
    QStringList faults;
    for (const QString& key : guideKeys()) {
      // A key that is absent, not a string or made of blanks alone ends up empty here, and all
      // three count as missing.
      const QString text = texts.value(key).toString().trimmed();
      if (text.isEmpty()) {
        faults << key + QStringLiteral(" is missing");
      } else if (code != QStringLiteral("en") && key.endsWith(QStringLiteral("_desc")) &&
                 text == english.value(key).toString()) {
        // Only keys ending in "_desc" are compared with English. A title may rightly be the same
        // in two languages.
        faults << key + QStringLiteral(" is still in English");
      } else if (rightToLeft != text.isRightToLeft()) {
        // A paragraph takes its direction from its first letter: an Urdu title that
        // began with "PDF" would be laid out, and aligned, left to right.
        faults << key + QStringLiteral(" does not begin in the language's direction");
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  void shouldOpenOnTheFirstTopicWithItsThreeStepsNumbered() {
    // The screen is never shown in this test: the selection, the cards and their texts must be in
    // place once it is constructed.
    HelpCenterScreen screen;
    QCOMPARE(screen.selectedIndex(), 0);
    const QList<HelpStepCard*> cards = stepCards(screen);
    QCOMPARE(numbersOf(cards), upTo(3));
    QCOMPARE(cards.at(0)->titleLabel()->text(), QStringLiteral("Register your shop"));
    const QList<HelpTopicRow*> rows = screen.findChildren<HelpTopicRow*>();
    QCOMPARE(rows.size(), 8);
    QVERIFY(rows.at(0)->isSelected());
    QCOMPARE(rows.at(1)->text(), QStringLiteral("Inventory & Stock Movement"));
  }

  void shouldShowTheStepsOfTheTopicTapped_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("firstStep");
    QTest::newRow("suppliers and their ledger") << 4 << 2 << "Add a supplier";
    QTest::newRow("customers") << 2 << 4 << "Register a customer";
    QTest::newRow("calculators") << 7 << 3 << "Transposition";
  }

  void shouldShowTheStepsOfTheTopicTapped() {
    QFETCH(int, index);
    QFETCH(int, steps);
    QFETCH(QString, firstStep);
    HelpCenterScreen screen;
    screen.resize(1200, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The rows are fetched once and used again after the tap, so they must survive a change of
    // topic; the step cards are looked up anew.
    const QList<HelpTopicRow*> rows = screen.findChildren<HelpTopicRow*>();

    QTest::mouseClick(rows.at(index), Qt::LeftButton);

    QCOMPARE(screen.selectedIndex(), index);
    const QList<HelpStepCard*> cards = stepCards(screen);
    QCOMPARE(numbersOf(cards), upTo(steps));
    QCOMPARE(cards.at(0)->titleLabel()->text(), firstStep);
    QVERIFY(rows.at(index)->isSelected());
    QVERIFY(!rows.at(0)->isSelected());
    // isSelected changes at once, but selection fades between 0 and 1. Both rows are therefore
    // waited for, the one coming in and the one going out.
    QTRY_COMPARE(rows.at(index)->selection(), 1.0);
    QTRY_COMPARE(rows.at(0)->selection(), 0.0);
  }

  void shouldChangeNothingWhenTheSelectedTopicIsTappedAgain() {
    HelpCenterScreen screen;
    screen.resize(1200, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    HelpTopicRow* fifth = screen.findChildren<HelpTopicRow*>().at(4);
    QTest::mouseClick(fifth, Qt::LeftButton);
    // The fade has to be over before the second tap. Otherwise the 1.0 checked afterwards, without
    // waiting, could not show that the fade was not started again.
    QTRY_COMPARE(fifth->selection(), 1.0);
    // The QPointer would turn null if the page were deleted, so a page rebuilt with the same
    // content would not pass for the old one.
    const QPointer<QWidget> shown = screen.topicPage();

    QTest::mouseClick(fifth, Qt::LeftButton);

    QCOMPARE(screen.selectedIndex(), 4);
    QVERIFY(!shown.isNull());
    QCOMPARE(screen.topicPage(), shown.data());
    QCOMPARE(fifth->selection(), 1.0);
    QCOMPARE(stepCards(screen).size(), 2);
  }

  void shouldAskToGoBackFromItsArrow() {
    HelpCenterScreen screen;
    int asked = 0;
    connect(&screen, &HelpCenterScreen::backRequested, this, [&asked] { ++asked; });
    // Takes the first KitButton in the widget tree to be the back arrow. Another one placed before
    // it in the screen would be clicked instead.
    KitButton* back = screen.findChild<KitButton*>();
    QVERIFY(back != nullptr);
    QVERIFY(back->isEnabled());
    back->click();
    QCOMPARE(asked, 1);
  }

  // Arabic lays the guide out from the right: the topic column stands at the right
  // edge and the texts are Arabic.
  void shouldReadFromTheRightInArabic() {
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    // Loading a language is followed by setting the direction on the application, and both come
    // before the screen is built so that it is laid out from the right from the start.
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    HelpCenterScreen screen;
    screen.resize(1200, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const HelpTopicRow* first = screen.findChildren<HelpTopicRow*>().at(0);
    // Measures the row's left edge in the screen's coordinates: at a width of 1200 it must lie
    // beyond 600, while the step card on the next line must begin before 600.
    QVERIFY(first->mapTo(&screen, QPoint(0, 0)).x() > screen.width() / 2);
    QVERIFY(stepCards(screen).at(0)->mapTo(&screen, QPoint(0, 0)).x() < screen.width() / 2);
    QCOMPARE(first->text(), QStringLiteral("البداية"));
    // Put back by hand, because init does not touch the direction and later tests expect left to
    // right.
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  void shouldStayWholeForTheScreenshots_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("topic");
    // The row names also serve as the ends of the picture names, so each must be unique and usable
    // in a file name.
    QTest::newRow("en_1.00") << "en" << 1.0 << 0;
    QTest::newRow("en_0.75") << "en" << 0.75 << 2;
    QTest::newRow("en_1.25") << "en" << 1.25 << 4;
    QTest::newRow("ar_1.00") << "ar" << 1.0 << 0;
    QTest::newRow("ar_0.75") << "ar" << 0.75 << 2;
    QTest::newRow("ar_1.25") << "ar" << 1.25 << 4;
    // The zoom's bounds.
    QTest::newRow("en_0.50") << "en" << 0.5 << 6;
    QTest::newRow("ar_1.50") << "ar" << 1.5 << 1;
  }

  void shouldStayWholeForTheScreenshots() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QFETCH(int, topic);
    QVERIFY(Localizer::instance().load(language));
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    // Set before the screen is constructed, so that its widgets are built at this zoom.
    Look::setZoom(zoom);
    HelpCenterScreen screen;
    screen.selectTopic(topic);
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Waits for the length of the row's fade and 50 ms more, so that the picture shows the
    // selected topic in its final state.
    QTest::qWait(HelpTopicRow::kFadeMilliseconds + 50);

    // Every topic's title and the selected topic's step texts are shown in full.
    for (const HelpTopicRow* row : screen.findChildren<HelpTopicRow*>()) {
      // A wrapped text needs more height the narrower its row is. If the row is lower than that,
      // lines are cut off, and the message then gives the row's size and the height it needs.
      QVERIFY2(row->height() >= row->heightForWidth(row->width()), qPrintable(QStringLiteral("%1 %2x%3 needs %4").arg(row->text()).arg(row->width()).arg(row->height()).arg(row->heightForWidth(row->width()))));
    }
    for (const HelpStepCard* card : stepCards(screen)) {
      for (const QLabel* label : {card->titleLabel(), card->descriptionLabel()}) {
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
      }
    }
    // The tag of the running row completes the name, as in help_center_en_0.75. An empty result
    // means that no picture was saved.
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("help_center_%1").arg(QString::fromLatin1(QTest::currentDataTag())))
                 .isEmpty());
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
};

ZZ_TEST_MAIN(help_center_test, HelpCenterTest)
#include "help_center_test.moc"
