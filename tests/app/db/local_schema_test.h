#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>

// The schema that the migrations give a file, how they run, and what the tables'
// constraints refuse.
class LocalSchemaTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shouldCreateExactlyTheSchema();
  void shouldMigrateANewFileInOneTransaction();
  void shouldRunNoMigrationStatementOnAMigratedFile();
  void shouldBringAVersion1FileUpKeepingItsRows();
  void shouldUseAFileOfANewerVersionUnchanged();
  void shouldEnforceTheTablesConstraints_data();
  void shouldEnforceTheTablesConstraints();

 private:
  QString file() const;

  std::unique_ptr<QTemporaryDir> dir_;
};
