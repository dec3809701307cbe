#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// The till's local ledger as a test sets it up and reads it back, straight through the
// local database.
class LedgerRows {
 public:
  struct Row {
    QString key;
    QString kind = QStringLiteral("sale");
    QString createdAt;
    QString payloadJson = QStringLiteral("{\"total\":500}");
    QString syncState = QStringLiteral("queued");
    QString endpoint = QStringLiteral("/api/sales");
  };

  static void clear();
  // A row of the signed-in shop; the test fails when it cannot be written.
  static void insert(const Row& row);
  // The row's sync_state, server_id and synced_at.
  static nlohmann::ordered_json syncColumns(const QString& key);
};
