#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "session_bootstrap_test.h"
#include "session_credentials_test.h"
#include "session_fixture.h"
#include "session_keys_test.h"
#include "sign_in_flow_test.h"

// The session's test classes, run one after the other as one program around one fixture.
int main(int argc, char** argv) {
  // Settings and every other per-user file go to a folder of this run; the credential
  // store is out of reach, as on a headless machine, so secrets stay in memory.
  QTemporaryDir dataFolder;
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    qputenv(variable, dataFolder.path().toUtf8());
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zz-no-session-bus");
  QCoreApplication app(argc, argv);

  SessionFixture fixture;
  SessionKeysTest keys(fixture);
  SessionCredentialsTest credentials(fixture);
  SignInFlowTest signIn(fixture);
  SessionBootstrapTest bootstrap(fixture);
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&keys, &credentials, &signIn, &bootstrap}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
