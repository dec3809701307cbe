#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include "db/db_result.h"

class SqliteDatabase;

// A row for one of the till's tables: the values a test case is about, over plain values
// for every other NOT NULL column without a default. In `values` a null QVariant stands
// for NULL, an integer for INTEGER and anything else for TEXT.
class TableRow {
 public:
  TableRow() = default;

  static TableRow shift(const QString& uuid, const QVariantMap& values = {});
  // Its idempotency key is "key-" followed by the id unless `values` names one.
  static TableRow ledger(const QString& id, qint64 terminalSeq, const QVariantMap& values = {});
  static TableRow staff(const QString& tenantId, const QString& staffId);

  DbStatus insertInto(SqliteDatabase& database) const;

 private:
  TableRow(QString table, QVariantMap values);

  QString table_;
  QVariantMap values_;
};

