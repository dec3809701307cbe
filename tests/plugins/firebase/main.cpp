#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "auth_error_codes_test.h"
#include "firebase_auth_test.h"
#include "firestore_encoding_test.h"
#include "firestore_test.h"

// The Firebase plugins' test classes, run one after the other as one test program.
int main(int argc, char** argv) {
  // Every per-user folder points into one temporary data folder, which the tests
  // search for tokens; the credential store is out of reach, as on a headless machine.
  QTemporaryDir dataFolder;
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    qputenv(variable, dataFolder.path().toUtf8());
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zz-no-session-bus");
  QCoreApplication app(argc, argv);

  AuthErrorCodesTest codes;
  FirestoreEncodingTest encoding;
  FirebaseAuthTest auth(dataFolder.path());
  FirestoreTest firestore;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&codes, &encoding, &auth, &firestore}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
