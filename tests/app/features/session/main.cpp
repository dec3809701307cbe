/*
 * Runs the four session test classes in turn against one shared fixture and returns their failures
 * added up.
 */
#include <QCoreApplication>
#include <QtTest>
#include <memory>

#include "private_user_folders.h"
#include "session_bootstrap_test.h"
#include "session_credentials_test.h"
#include "shop_fixture.h"
#include "session_keys_test.h"
#include "sign_in_flow_test.h"
#include "test_entries.h"

// The session's test classes, run one after the other as one program around one fixture.
ZZ_TEST_ENTRY(session_test) {
  // Comes before the fixture because the settings store keeps the first folder it sees.
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);

  ShopFixture fixture;
  SessionKeysTest keys(fixture);
  SessionCredentialsTest credentials(fixture);
  SignInFlowTest signIn(fixture);
  SessionBootstrapTest bootstrap(fixture);
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&keys, &credentials, &signIn, &bootstrap}) {
    // qExec() returns that class's failure count, so a failing class does not stop the next.
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
