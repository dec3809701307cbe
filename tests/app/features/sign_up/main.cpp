#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include "build_paths.h"
#include "private_user_folders.h"
#include "l10n/localizer.h"
#include "shop_fixture.h"
#include "sign_up_form_test.h"
#include "sign_up_screen_test.h"
#include "ui/look.h"
#include "test_entries.h"

// The sign-up tests, run one after the other as one test program around one fixture.
ZZ_TEST_ENTRY(sign_up_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QDir::setSearchPaths(QStringLiteral("assets"), {build_paths::sourceAssetsDir()});
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  // As the application does at start: its look, with the Noto fonts everywhere.
  Look::install();

  ShopFixture fixture;
  SignUpFormTest form;
  SignUpScreenTest screen(fixture);
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&form, &screen}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
