#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>

// The schema that migration 1 gives a file, how the migration runs, and what the
// tables' constraints refuse.
class LocalSchemaTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shouldCreateExactlyTheSchema();
  void shouldMigrateANewFileInOneTransaction();
  void shouldRunNoMigrationStatementOnAMigratedFile();
  void shouldUseAFileOfANewerVersionUnchanged();
  void shouldEnforceTheTablesConstraints_data();
  void shouldEnforceTheTablesConstraints();

 private:
  QString file() const;

  std::unique_ptr<QTemporaryDir> dir_;
};
