/*
 * Carries the lists and cached answers still in the settings store into database rows, then
 * deletes them from the store. `database()` runs this move before it hands out the database, and
 * `run` returns at once when `pending` finds nothing left. Rows are committed before the settings
 * change, so a stop between the two leaves copies on both sides instead of losing entries.
 */
#include "services/outbox/settings_to_database_move.h"

#include <QDateTime>
#include <QStringList>

#include "db/database_helper.h"
#include "db/json_list_table.h"
#include "db/response_cache_table.h"
#include "db/sqlite_transaction.h"
#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

QStringList cacheNames(const SettingsStore& store) {
  QStringList names = store.keys();
  names.removeIf([](const QString& name) { return !name.startsWith(keys::httpCache.prefix()); });
  return names;
}

// Appends the texts the list did not hold before this move began.
DbStatus appendNew(const JsonListTable& table, const QStringList& texts, SqliteTransaction& transaction) {
  // Taken before anything is appended, so that a text counts as held only when an earlier move or
  // use stored it.
  const DbResult<qint64> lastBefore = table.lastSeq(transaction);
  if (!lastBefore) {
    return lastBefore.error();
  }
  QStringList fresh;
  for (const QString& text : texts) {
    const DbResult<bool> held = table.holdsText(transaction, text, lastBefore.value());
    if (!held) {
      return held.error();
    }
    if (!held.value()) {
      // Repeats within the list survive, because nothing is appended until the loop ends: if the
      // table lacks a text that is listed twice, two rows are added.
      fresh.append(text);
    }
  }
  return table.append(transaction, fresh);
}

}  // namespace

bool SettingsToDatabaseMove::pending(const SettingsStore& store) {
  return store.contains(keys::outbox) || store.contains(keys::deadLetters) || !cacheNames(store).isEmpty();
}

DbStatus SettingsToDatabaseMove::run(SettingsStore& store, SqliteDatabase& database) {
  if (!pending(store)) {
    return {};
  }
  const QStringList cached = cacheNames(store);
  {
    // Every early return in this block comes before the settings are touched, so after a failure
    // the next call finds the same work pending.
    DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(database);
    if (!transaction) {
      return transaction.error();
    }
    const std::pair<JsonListTable, const SettingsKey<QStringList>*> lists[] = {
        {JsonListTable::outbox(), &keys::outbox}, {JsonListTable::deadLetters(), &keys::deadLetters}};
    for (const auto& [table, key] : lists) {
      if (DbStatus moved = appendNew(table, store.get(*key).value_or(QStringList()), transaction.value()); !moved) {
        return moved;
      }
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QString& name : cached) {
      // A value that is not a text was never an answer: it goes without a row.
      const std::optional<QString> body = store.get(SettingsKey<QString>(name));
      if (!body) {
        continue;
      }
      const QString key = name.mid(keys::httpCache.prefix().size());
      const DbStatus kept = ResponseCacheTable::keepUnlessPresent(transaction.value(), key, body->toStdString(), now);
      if (!kept) {
        return kept;
      }
    }
    if (DbStatus committed = transaction->commit(); !committed) {
      return committed;
    }
  }
  SettingsChanges changes;
  changes.remove(keys::outbox);
  changes.remove(keys::deadLetters);
  // This includes names whose value was not a text and got no row; left behind, they would keep
  // `pending` true and repeat the move on each use.
  for (const QString& name : cached) {
    changes.remove(SettingsKey<QString>(name));
  }
  // A failed write is logged by the store; the file then still holds what the rows hold,
  // which the next move drops without adding it again.
  store.apply(std::move(changes));
  return {};
}

DbResult<SqliteDatabase*> SettingsToDatabaseMove::database() {
  DbResult<SqliteDatabase*> opened = DatabaseHelper::instance().database();
  if (!opened) {
    return opened;
  }
  if (DbStatus moved = run(SettingsStore::instance(), *opened.value()); !moved) {
    return moved.error();
  }
  return opened;
}
