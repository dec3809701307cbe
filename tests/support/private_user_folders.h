#pragma once

#include <QString>
#include <QTemporaryDir>

// Points every per-user folder (home, data, configuration, cache, state) of the test
// program into one temporary folder, and the session bus nowhere, so that the settings
// file, the local database and any secret stay inside the test and the credential store
// is out of reach, as on a headless machine; under run_with_keyring.sh the bus of its
// test keyring stays. Made first in main(), before anything
// opens a per-user file.
class PrivateUserFolders {
 public:
  PrivateUserFolders();

  QString path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
};
