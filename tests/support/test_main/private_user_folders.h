#pragma once

#include <QString>
#include <QTemporaryDir>

// Points every per-user folder (home, data, configuration, cache, state) of the test
// program into one temporary folder, and the session bus nowhere, so that the settings
// file, the local database and any secret stay inside the test and the credential store
// is out of reach, as on a headless machine; under run_with_keyring.sh the bus of its
// test keyring stays. The test entry makes one for every test program, before anything
// opens a per-user file; a test makes its own for folders fresh for it alone.
class PrivateUserFolders {
 public:
  PrivateUserFolders();

  QString path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
};
