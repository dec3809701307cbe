#include "private_user_folders.h"

#include <QtGlobal>

PrivateUserFolders::PrivateUserFolders() {
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    qputenv(variable, folder_.path().toUtf8());
  }
  // Only the test keyring's own session bus (run_with_keyring.sh) is kept.
  if (!qEnvironmentVariableIsSet("ZZ_TEST_KEYRING")) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zz-no-session-bus");
  }
}
