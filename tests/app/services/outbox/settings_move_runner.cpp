// Opens the settings and the database of the given organisation and application (in the
// test folders of QStandardPaths), prints a first line, waits for a line on its input, and moves the outbox, the dead
// letters and the cached answers of the settings into the database. The move's crash
// test kills it in the middle, then runs it again to the end.
#include <cstdio>

#include <QCoreApplication>
#include <QStandardPaths>

#include "db/database_helper.h"
#include "platform/settings_store.h"
#include "services/outbox/settings_to_database_move.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: settings_move_runner <organisation> <application>\n");
    return 2;
  }
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
  QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
  SettingsStore& store = SettingsStore::instance();
  const DbResult<SqliteDatabase*> database = DatabaseHelper::instance().database();
  if (!database) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(database.error().message));
    return 1;
  }
  std::printf("0\n");
  std::fflush(stdout);
  // The crash test's go: it has set aside the file events of the start by now.
  std::getchar();
  const DbStatus moved = SettingsToDatabaseMove::run(store, *database.value());
  if (!moved) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(moved.error().message));
    return 1;
  }
  return 0;
}
