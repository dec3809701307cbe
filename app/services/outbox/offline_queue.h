#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

class SettingsStore;

// The outbox of writes that could not reach the backend and the dead letters the
// backend refused, both kept as rows of the local database (one per entry, in the order
// they were kept) so they outlive the process and a logout. Static by design: there is
// one outbox per installation. What earlier builds kept of them in the settings file
// moves to the database at the first use (see SettingsToDatabaseMove).
//
// Every operation runs in one transaction synchronously on the UI thread, so two
// operations can never interleave and lose an entry. Operations that change a list
// answer whether the change was committed, after logging why not; one that changes
// nothing answers true.
class OfflineQueue {
 public:
  using Json = nlohmann::ordered_json;

  // 32 lower-case hexadecimal characters from 16 cryptographically secure random bytes.
  static QString newIdempotencyKey();

  // One write to keep: where it goes, under which key.
  struct Write {
    Json body;
    QString endpoint;
    QString idempotencyKey;
    QString method;
  };

  // Told each time writes were newly kept; empty for nobody.
  static void tellWhenKept(std::function<void()> listener);

  // Appends one entry unless an entry with that id is already queued.
  static bool enqueue(const Json& body, const QString& endpoint, const QString& idempotencyKey,
                      const QString& method);
  // Appends many entries in one transaction, each unless its id is already queued
  // (by the outbox or earlier in `writes`).
  static bool enqueueAll(const std::vector<Write>& writes);
  // The outbox entries, oldest first, after moving unreadable texts to the dead letters
  // and giving entries without id or key a fresh key.
  static std::vector<Json> load();
  static bool remove(const QString& id);
  // Removes the entries with these ids in one transaction.
  static bool removeAll(const QSet<QString>& ids);
  // Adds a dead letter unless one with the entry's id exists, and removes the entry from
  // the outbox either way.
  static bool moveToDeadLetter(const Json& entry, const QString& reason, std::optional<int> statusCode);
  static int length();
  static int deadLetterLength();
  // The dead letters, oldest first: each the refused entry with "reason", "failedAt" and,
  // when the server answered, "statusCode"; a text that holds no letter comes as
  // {"raw": text}. Changes nothing.
  static std::vector<Json> deadLetters();

  static std::optional<QString> currentTenantId(const SettingsStore& store);
  // The logout wipe: clears the whole store except the terminal id and the import flag,
  // and the cached answers; the outbox and the dead letters stay.
  static bool clearSessionKeepingQueue(SettingsStore& store);
  // Takes over the outbox an earlier build left in its own settings file, once. Answers
  // how many entries it took over, 0 when it did nothing or could not persist them.
  static int importFromPreviousInstallOnce();
};
