#include <QProcess>
#include <QtTest>

#include "build_paths.h"
#include "db/database_helper.h"
#include "folder_events.h"
#include "mid_write_kill.h"
#include "platform/app_folders.h"
#include "platform/settings_store.h"
#include "settings_lists.h"
#include "test_entries.h"

// The move of the settings' lists into the database when the process is killed at any
// point of it: run again, it still takes everything once, in its order.
class SettingsToDatabaseMoveCrashTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SettingsLists::useOwnFolders(QStringLiteral("settings_to_database_move_crash_test")); }
  void cleanupTestCase() { SettingsLists::removeFolders(); }

  // Each row kills the move a few times at one kind of moment: right after a file event
  // in the folder (the database's log written, the settings' scratch file created or
  // renamed into place), after a delay, or anywhere in the move (which takes some tens of
  // milliseconds here); then runs it again to the end.
  void shouldMoveEverythingOnceWhenKilledMidMove_data() { addKillMomentRows(4, 60); }

  void shouldMoveEverythingOnceWhenKilledMidMove() {
    QFETCH(uint, event);
    QFETCH(int, delayMs);
    const SettingsLists lists = SettingsLists::make(3000, 20, 100000);
    for (int kill = 0; kill < 3; ++kill) {
      SettingsLists::emptyFolder();
      {
        SettingsStore store(SettingsLists::settingsPath());
        lists.putIn(store);
      }
      FolderEvents events(AppFolders::appSupport());
      QVERIFY(events.isValid());
      const MidWriteKill run = killMidWrite(events, build_paths::settingsMoveRunner(), runnerArguments(), event, delayMs);
      QVERIFY2(run.error.isEmpty(), qPrintable(run.error));

      QProcess rerun;
      rerun.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      rerun.start(build_paths::settingsMoveRunner(), runnerArguments());
      rerun.closeWriteChannel();  // no go to wait for
      QVERIFY(rerun.waitForFinished(60000));
      QCOMPARE(rerun.exitCode(), 0);

      DatabaseHelper helper(SettingsLists::databasePath());
      lists.checkMovedOnce(*helper.database().value());
    }
  }

 private:
  static QStringList runnerArguments() {
    return {QCoreApplication::organizationName(), QCoreApplication::applicationName()};
  }
};

ZZ_TEST_GUILESS_MAIN(settings_to_database_move_crash_test, SettingsToDatabaseMoveCrashTest)

#include "settings_to_database_move_crash_test.moc"
