#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "application_look.h"
#include "features/auth/terms_and_conditions_screen.h"
#include "features/auth/terms_section_tile.h"
#include "features/auth/terms_sections.h"
#include "l10n/localizer.h"
#include "screenshot.h"

namespace {

QList<bool> expandedFlags(const TermsAndConditionsScreen& screen) {
  QList<bool> flags;
  for (const TermsSectionTile* tile : screen.tiles()) {
    flags.append(tile->isExpanded());
  }
  return flags;
}

QStringList labelTexts(const QWidget& widget) {
  QStringList texts;
  for (const QLabel* label : widget.findChildren<QLabel*>()) {
    texts.append(label->text());
  }
  return texts;
}

void addLanguageRows() {
  QTest::addColumn<QString>("language");
  for (const QString& code : Localizer::supportedLanguages()) {
    QTest::newRow(qPrintable(code)) << code;
  }
}

}  // namespace

class TermsAndConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(QStringLiteral(ZZ_ASSETS_DIR));
  }

  void init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

  void shouldOpenWithOnlyTheFirstSectionExpanded() {
    TermsAndConditionsScreen screen;
    QCOMPARE(screen.tiles().size(), 14);
    QList<bool> expected(14, false);
    expected[0] = true;
    QCOMPARE(expandedFlags(screen), expected);
    QVERIFY(screen.tiles().first()->findChild<QLabel*>(QStringLiteral("termsTileBody"))->isVisibleTo(&screen));
    QVERIFY(!screen.tiles().last()->findChild<QLabel*>(QStringLiteral("termsTileBody"))->isVisibleTo(&screen));
  }

  void shouldKeepEveryOpenedSectionOpen() {
    TermsAndConditionsScreen screen;
    screen.resize(900, 700);
    screen.show();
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
    const QSignalSpy back(&screen, &TermsAndConditionsScreen::backRequested);
    QTest::mouseClick(screen.backButton(), Qt::LeftButton);
    QCOMPARE(back.count(), 1);
  }

  void shouldShowEveryTextInTheCurrentLanguage_data() { addLanguageRows(); }

  void shouldShowEveryTextInTheCurrentLanguage() {
    QFETCH(QString, language);
    TermsAndConditionsScreen screen;
    QVERIFY(Localizer::instance().load(language));
    QCOMPARE(screen.layoutDirection(), Localizer::instance().layoutDirection());
    const QStringList shown = labelTexts(screen);
    QVERIFY(shown.contains(Localizer::instance().text(QStringLiteral("terms_and_policies"))));
    const auto sections = TermsSections::all();
    QSet<QString> titles;
    for (qsizetype i = 0; i < screen.tiles().size(); ++i) {
      const TermsSectionTile* tile = screen.tiles().at(i);
      const QString titleKey = QString::fromLatin1(sections[static_cast<std::size_t>(i)].titleKey);
      QCOMPARE(tile->title(), Localizer::instance().text(titleKey));
      QVERIFY2(tile->title() != titleKey, qPrintable(titleKey));
      // Every placeholder is filled from the build's values.
      QVERIFY2(!tile->body().contains(QLatin1Char('{')), qPrintable(tile->body()));
      titles.insert(tile->title());
    }
    QCOMPARE(titles.size(), 14);
    const QString contact = screen.tiles().at(11)->body();
    for (const char* value : {"Corvain Solutions", "support@corvain.example", "+92 300 0000000", "+92 321 0000000",
                              "1.0.0"}) {
      QVERIFY2(contact.contains(QString::fromUtf8(value)), value);
    }
  }

  // Without Noto Naskh Arabic Qt draws Arabic script with DejaVu, which breaks Urdu words.
  void shouldGiveEveryTextAFontWithUrduLetterForms() {
    TermsAndConditionsScreen screen;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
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
    for (int index : {5, 11, 12}) {
      QTest::mouseClick(screen.tiles().at(index)->header(), Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("terms_and_conditions_") + language).isEmpty());
  }
};

QTEST_MAIN(TermsAndConditionsTest)
#include "terms_and_conditions_test.moc"
