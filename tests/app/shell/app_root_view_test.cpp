/*
 * Builds the root view for each language, loads that language and checks that the view takes on
 * its text direction and shows its starting text, then saves a screenshot per language.
 */
#include <QLabel>
#include <QTest>

#include "app_root_view.h"
#include "l10n/localizer.h"
#include "screenshot.h"

class AppRootViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Must come before the first load, which reads the translations from this folder.
  void initTestCase() { Localizer::instance().setAssetsPath(QStringLiteral(ZZ_ASSETS_DIR)); }

  void shouldFollowTheLanguageAndItsDirection_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("en") << "en" << Qt::LeftToRight;
    QTest::newRow("ar") << "ar" << Qt::RightToLeft;
    QTest::newRow("ur") << "ur" << Qt::RightToLeft;
  }
  void shouldFollowTheLanguageAndItsDirection() {
    QFETCH(QString, language);
    QFETCH(Qt::LayoutDirection, direction);
    // The view is created before the language is loaded, so it passes only if it reacts to the
    // change.
    AppRootView view;
    view.resize(1280, 720);
    QVERIFY(Localizer::instance().load(language));
    QCOMPARE(view.layoutDirection(), direction);
    const QStringList texts = [&] {
      QStringList all;
      for (const QLabel* label : view.findChildren<QLabel*>()) {
        all << label->text();
      }
      return all;
    }();
    QVERIFY(texts.contains(Localizer::instance().text(QStringLiteral("app_starting"))));
    QVERIFY(!saveScreenshot(&view, QStringLiteral("app_root_view_") + language).isEmpty());
  }
};

QTEST_MAIN(AppRootViewTest)
#include "app_root_view_test.moc"
