#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class SettingsStore;
class SqliteDatabase;

// What an earlier build's settings held: the outbox (with an unreadable text and two
// entries alike), the dead letters and the cached answers, besides a session key; and the
// checks that a move into the database took each of them once. The settings and the
// database are the ones of this test's folders.
struct SettingsLists {
  QStringList outbox;
  QStringList deadLetters;
  QMap<QString, QString> cache;

  static SettingsLists make(int entries, int answers, int answerBytes);

  // Folders of this test process alone (several run at once), emptied before each test.
  static void useOwnFolders(const QString& test);
  static void emptyFolder();
  static void removeFolders();
  static QString settingsPath();
  static QString databasePath();

  void putIn(SettingsStore& store) const;
  // The database holds each list once in its order and each answer, the file none of
  // them but the rest of the settings, and the database file is sound.
  void checkMovedOnce(SqliteDatabase& database) const;
};
