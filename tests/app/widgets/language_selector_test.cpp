/*
 * Checks the language selector through the state it shares with the rest of the program: the
 * Localizer, the application's direction and the saved settings. The helper choose() plays the
 * user by picking an entry and raising the signal a real choice would raise, and the tests then
 * read back what changed. Since a choice outlasts the selector that made it, init() brings back
 * English and left to right before each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screenshot.h"
#include "test_harness.h"
#include "ui/look.h"
#include "widgets/language_selector_dropdown.h"
#include "test_entries.h"

namespace {

const SettingsKey<QString>& kLocaleKey = keys::locale;

// Changing the index from code does not raise activated, which Qt keeps for a choice by the user,
// so it is emitted by hand. A code missing from the list fails the test, but returns only from
// this helper.
void choose(LanguageSelectorDropdown& selector, const QString& code) {
  QComboBox* list = selector.list();
  const int index = list->findData(code);
  QVERIFY(index >= 0);
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Takes the first label that has a text and skips blank ones; without any, the result is an empty
// string.
QString captionOf(const LanguageSelectorDropdown& selector) {
  for (const QLabel* label : selector.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) {
      return label->text();
    }
  }
  return {};
}

}  // namespace

class LanguageSelectorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Sends the standard paths to test folders, so settings saved through them stay apart from the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    Look::install();
  }
  void init() {
    TestHarness::resetGlobalState();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  void shouldOfferEachLanguageUnderItsOwnName() {
    LanguageSelectorDropdown selector(false);
    QStringList codes;
    // A second Localizer reads each language's own name without switching the shared one under the
    // selector.
    Localizer probe;
    probe.setAssetsPath(build_paths::sourceAssetsDir());
    for (int i = 0; i < selector.list()->count(); ++i) {
      codes << selector.list()->itemData(i).toString();
      QVERIFY(probe.load(codes.last()));
      QVERIFY2(selector.list()->itemText(i).endsWith(QLatin1Char(' ') + probe.text(QStringLiteral("language_name"))),
               qPrintable(selector.list()->itemText(i)));
    }
    // Compares the order as well as the codes.
    QCOMPARE(codes, Localizer::supportedLanguages());
  }

  void shouldSwitchLanguageDirectionAndSavedChoice_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("ar") << "ar" << Qt::RightToLeft;
    QTest::newRow("ur") << "ur" << Qt::RightToLeft;
    QTest::newRow("fr") << "fr" << Qt::LeftToRight;
    QTest::newRow("hi") << "hi" << Qt::LeftToRight;
  }
  void shouldSwitchLanguageDirectionAndSavedChoice() {
    QFETCH(QString, code);
    QFETCH(Qt::LayoutDirection, direction);
    QWidget screen;
    auto* selector = new LanguageSelectorDropdown(true, &screen);
    QSignalSpy changed(selector, &LanguageSelectorDropdown::changed);
    choose(*selector, code);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(Localizer::instance().currentLanguage(), code);
    QCOMPARE(QApplication::layoutDirection(), direction);
    // The choice has to reach the widget around the selector too.
    QCOMPARE(screen.layoutDirection(), direction);
    QCOMPARE(SettingsStore::instance().get(kLocaleKey), code);
    QCOMPARE(captionOf(*selector), Localizer::instance().text(QStringLiteral("language")));
  }

  void shouldReloadTheCurrentLanguageWhenChosenAgain() {
    LanguageSelectorDropdown selector(false);
    QSignalSpy reloaded(&Localizer::instance(), &Localizer::languageChanged);
    QSignalSpy changed(&selector, &LanguageSelectorDropdown::changed);
    // English is already loaded by init(), so the index does not change here; the signal alone
    // must cause one reload. The spies start after that first load and do not count it.
    choose(selector, QStringLiteral("en"));
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(SettingsStore::instance().get(kLocaleKey), QStringLiteral("en"));
  }

  void shouldShowALanguageChangedElsewhere() {
    LanguageSelectorDropdown selector(false);
    // Loaded without touching the selector, which has to follow by itself.
    QVERIFY(Localizer::instance().load(QStringLiteral("tr")));
    QCOMPARE(selector.list()->currentData().toString(), QStringLiteral("tr"));
    QCOMPARE(captionOf(selector), QStringLiteral("Dil"));
  }

  void shouldLookRightInBothDirections_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldLookRightInBothDirections() {
    QFETCH(QString, code);
    QWidget screen;
    screen.setAutoFillBackground(true);
    QPalette dark = screen.palette();
    dark.setColor(QPalette::Window, QColor(0x0F, 0x17, 0x2A));
    screen.setPalette(dark);
    auto* layout = new QVBoxLayout(&screen);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* narrow = new LanguageSelectorDropdown(false, &screen);
    auto* wide = new LanguageSelectorDropdown(true, &screen);
    // The alignment holds this one to its own size, while the column has 420 - 32 = 388 to give.
    layout->addWidget(narrow, 0, Qt::AlignTrailing);
    layout->addWidget(wide);
    choose(*narrow, code);
    screen.resize(420, 130);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(wide->width() > narrow->width());
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("language_selector_") + code).isEmpty());
  }
};

ZZ_TEST_MAIN(language_selector_test, LanguageSelectorTest)
#include "language_selector_test.moc"
