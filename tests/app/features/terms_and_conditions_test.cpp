/*
 * Checks the terms screen without a backend: which sections are open, what a language change
 * translates, and which texts and fonts the labels carry. The tests build their own screen, so
 * open sections do not carry over, but the loaded language is shared by the whole process and
 * init() sets it back to English. Sections are addressed by their index in tiles(), so reordering
 * them shifts the indices used here.
 */
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "application_look.h"
#include "build_paths.h"
#include "features/auth/terms_and_conditions_screen.h"
#include "features/auth/terms_section_tile.h"
#include "features/auth/terms_sections.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screenshot.h"
#include "test_entries.h"

namespace {

// One flag per tile in page order, so a test can compare the state of all sections at once and
// notice one that opened or closed by mistake.
QList<bool> expandedFlags(const TermsAndConditionsScreen& screen) {
  QList<bool> flags;
  for (const TermsSectionTile* tile : screen.tiles()) {
    flags.append(tile->isExpanded());
  }
  return flags;
}

// Collects labels at any depth, including those in collapsed sections, because findChildren() does
// not look at visibility.
QStringList labelTexts(const QWidget& widget) {
  QStringList texts;
  for (const QLabel* label : widget.findChildren<QLabel*>()) {
    texts.append(label->text());
  }
  return texts;
}

// Uses the language code as row name, so a failure names its language, and a newly supported
// language is tested without a change here.
void addLanguageRows() {
  QTest::addColumn<QString>("language");
  for (const QString& code : Localizer::supportedLanguages()) {
    QTest::newRow(qPrintable(code)) << code;
  }
}

}  // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file; without it the class's
// meta-object code is missing.
class TermsAndConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before any screen is built, so that the screens find their assets in the source
  // tree.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

  void shouldOpenWithOnlyTheFirstSectionExpanded() {
    TermsAndConditionsScreen screen;
    QCOMPARE(screen.tiles().size(), 14);
    QList<bool> expected(14, false);
    expected[0] = true;
    QCOMPARE(expandedFlags(screen), expected);
    // The screen is not shown here, so isVisible() would be false for every label; isVisibleTo()
    // tells whether the body would appear if the screen were.
    QVERIFY(screen.tiles().first()->findChild<QLabel*>(QStringLiteral("termsTileBody"))->isVisibleTo(&screen));
    QVERIFY(!screen.tiles().last()->findChild<QLabel*>(QStringLiteral("termsTileBody"))->isVisibleTo(&screen));
  }

  void shouldKeepEveryOpenedSectionOpen() {
    TermsAndConditionsScreen screen;
    screen.resize(900, 700);
    screen.show();
    // Opening a section must not close the others: after clicks on 3, 6 and 12, section 0 is still
    // open as well. A click on 0 then closes that one alone.
    for (int index : {3, 6, 12}) {
      QTest::mouseClick(screen.tiles().at(index)->header(), Qt::LeftButton);
    }
    QList<bool> expected(14, false);
    for (int index : {0, 3, 6, 12}) {
      expected[index] = true;
    }
    QCOMPARE(expandedFlags(screen), expected);
    QTest::mouseClick(screen.tiles().at(0)->header(), Qt::LeftButton);
    expected[0] = false;
    QCOMPARE(expandedFlags(screen), expected);
  }

  void shouldAskToGoBackWhenBackIsClicked() {
    TermsAndConditionsScreen screen;
    screen.show();
    // Created before the click, since a spy records only the signals emitted after its
    // construction.
    const QSignalSpy back(&screen, &TermsAndConditionsScreen::backRequested);
    QTest::mouseClick(screen.backButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
  }

  void shouldTranslateOnlyTheHeader_data() { addLanguageRows(); }

  void shouldTranslateOnlyTheHeader() {
    QFETCH(QString, language);
    TermsAndConditionsScreen english;
    // Built while English is loaded, so the checks below concern a screen that follows a language
    // change while it exists, not one created in that language.
    TermsAndConditionsScreen screen;
    QVERIFY(Localizer::instance().load(language));
    QCOMPARE(screen.layoutDirection(), Localizer::instance().layoutDirection());
    const QStringList shown = labelTexts(screen);
    for (const char* key : {"terms_and_policies", "zelvano_zoduza", "terms_policies_notices"}) {
      QVERIFY2(shown.contains(Localizer::instance().text(QString::fromLatin1(key))), key);
    }
    // The fixed edition and date, whatever the language.
    const QString lastUpdated =
        Localizer::instance().text(QStringLiteral("last_updated_x"),
                                   QMap<QString, QString>{{QStringLiteral("date"),
                                                           l10n::leftToRight(QStringLiteral("October 31, 2025"))}});
    // Matched by its end, because the label may hold other text before the date.
    QVERIFY2(std::any_of(shown.begin(), shown.end(),
                         [&lastUpdated](const QString& text) { return text.endsWith(lastUpdated); }),
             qPrintable(shown.join(QLatin1Char('\n'))));
    // This English sentence has to stay as it is in every language; only the header is translated.
    QVERIFY(shown.contains(QStringLiteral("Developer / Business Owner Protection (Important):")));

    const auto sections = TermsSections::all();
    QSet<QString> titles;
    for (qsizetype i = 0; i < screen.tiles().size(); ++i) {
      const TermsSectionTile* tile = screen.tiles().at(i);
      // Titles must match the section list entry by entry, so a tile out of order fails here.
      // Collecting them in a set shows further down that all 14 differ.
      QCOMPARE(tile->title(), QString::fromUtf8(sections[static_cast<std::size_t>(i)].title));
      QCOMPARE(tile->body(), english.tiles().at(i)->body());
      QCOMPARE(tile->layoutDirection(), Qt::LeftToRight);
      // Every placeholder is filled from the build's values.
      QVERIFY2(!tile->body().contains(QLatin1Char('{')), qPrintable(tile->body()));
      titles.insert(tile->title());
    }
    QCOMPARE(titles.size(), 14);
    // Index 11 is the twelfth section; its body has to contain each of the values listed below.
    const QString contact = screen.tiles().at(11)->body();
    for (const char* value : {"Corvain Solutions", "support@corvain.example", "+92 300 0000000", "+92 321 0000000",
                              "1.0.0"}) {
      QVERIFY2(contact.contains(QString::fromUtf8(value)), value);
    }
  }

  // Terms addressed to the shop owner, not notes to whoever drafted them.
  void shouldHoldNoDraftingNotes() {
    TermsAndConditionsScreen screen;
    // Searches the visible labels and the tiles' own bodies, so the text of collapsed sections is
    // covered too.
    QStringList texts = labelTexts(screen);
    for (const TermsSectionTile* tile : screen.tiles()) {
      texts << tile->body();
    }
    for (const QString& text : texts) {
      QVERIFY2(!text.contains(QStringLiteral("lawyer"), Qt::CaseInsensitive), qPrintable(text));
      QVERIFY2(!text.contains(QStringLiteral("adapt them"), Qt::CaseInsensitive), qPrintable(text));
    }
  }

  void shouldSetSectionTitlesLargerThanTheirBodies() {
    TermsAndConditionsScreen screen;
    const TermsSectionTile* tile = screen.tiles().first();
    const auto* body = tile->findChild<QLabel*>(QStringLiteral("termsTileBody"));
    const QLabel* title = nullptr;
    // The title label is found by its text, as only the body is looked up by object name; a null
    // title fails the check after the loop.
    for (const QLabel* label : tile->findChildren<QLabel*>()) {
      if (label->text() == tile->title()) {
        title = label;
      }
    }
    QVERIFY(title && body);
    // QFontInfo gives the size of the font really used. QFont::pixelSize() would be -1 for a font
    // set in points.
    QVERIFY2(QFontInfo(title->font()).pixelSize() > QFontInfo(body->font()).pixelSize(),
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(QFontInfo(title->font()).pixelSize())
                            .arg(QFontInfo(body->font()).pixelSize())));
  }

  // Without Noto Naskh Arabic Qt draws Arabic script with DejaVu, which breaks Urdu words.
  void shouldGiveEveryTextAFontWithUrduLetterForms() {
    TermsAndConditionsScreen screen;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
      // An empty label draws nothing and needs no font. For the rest, families() lists what was
      // asked for, so the check does not depend on what the system substitutes.
      if (!label->text().isEmpty()) {
        QVERIFY2(label->font().families().contains(QStringLiteral("Noto Naskh Arabic")), qPrintable(label->text()));
      }
    }
  }

  void shouldLookRightInEachReadingDirection_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
    QTest::newRow("ur") << "ur";
  }

  void shouldLookRightInEachReadingDirection() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    TermsAndConditionsScreen screen;
    screen.resize(1100, 2400);
    screen.show();
    // Together with the first section, which starts open, these clicks leave four sections open in
    // the picture.
    for (int index : {5, 11, 12}) {
      QTest::mouseClick(screen.tiles().at(index)->header(), Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Checks only that the picture was saved; judging how it looks is left to whoever opens it.
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("terms_and_conditions_") + language).isEmpty());
  }
};

ZZ_TEST_MAIN(terms_and_conditions_test, TermsAndConditionsTest)
#include "terms_and_conditions_test.moc"
