#include <QCoreApplication>
#include <QtTest>

#include "private_user_folders.h"
#include "auth_error_codes_test.h"
#include "firebase_auth_test.h"
#include "firestore_encoding_test.h"
#include "firestore_test.h"
#include "test_entries.h"

// The Firebase plugins' test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(firebase_plugins_test) {
  QCoreApplication app(argc, argv);

  AuthErrorCodesTest codes;
  FirestoreEncodingTest encoding;
  FirestoreTest firestore;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&codes, &encoding, &firestore}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}

// Sign-in against the emulator is the longest of them, so it runs beside the others.
ZZ_TEST_ENTRY(firebase_auth_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);

  FirebaseAuthTest auth(userFolders.path());
  return QTest::qExec(&auth, argc, argv);
}
