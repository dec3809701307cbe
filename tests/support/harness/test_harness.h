#pragma once

// Puts back everything a test of the application can leave behind in the process: the
// settings store's contents, the outbox, dead letters and cached answers of the local
// database, the services provided in place of the platform's, the
// bearer token, the REST client's write hooks, the sync service's listeners and
// connectivity, the tax settings and the root navigator. Every test class calls it at
// the start of each test (from init(), or through its fixture's reset()), so that no
// test depends on what an earlier one did. The per-user folders are the program's own
// (PrivateUserFolders) from the start.
class TestHarness {
 public:
  static void resetGlobalState();
};
