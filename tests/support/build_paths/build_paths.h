#pragma once

#include <QString>

// Where this build put what the tests read and the programs they start. Only the one
// generated source behind these names spells out the checkout's and the build folder's
// paths, so every other test object is the same in any clone and comes from the compiler
// cache.
namespace build_paths {

QString sourceDir();
// The assets as checked in.
QString sourceAssetsDir();
// The folder the user starts the program from, and the assets as it carries them.
QString bundleDir();
QString bundleAssetsDir();
QString shopBackend();
// The folder of the test run's Authentication emulators (one folder each, named by its
// number), and the accounts they are seeded with.
QString authEmulatorsDir();
QString demoAccounts();
// A stand-in application library, and a library that is not an application at all.
QString engineTestAppDir();
QString notAnAppDir();
// Helper programs that the crash tests kill in the middle of a write.
QString settingsStoreWriter();
QString offlineQueueWriter();
QString syncReplayRunner();
QString settingsMoveRunner();
QString tillSaleWriter();
QString shiftWriter();

}  // namespace build_paths
