#include "db/local_schema.h"

#include <array>

#include <QtGlobal>

namespace {

// Money columns hold signed minor units; times are local ISO-8601 text.
constexpr std::array kMigration1 = {
    R"(CREATE TABLE IF NOT EXISTS local_meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
))",
    R"(CREATE TABLE IF NOT EXISTS local_shifts (
  shift_uuid TEXT PRIMARY KEY,
  tenant_id TEXT NOT NULL,
  terminal_id TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('open','closing','closed')),
  opened_by_id TEXT NOT NULL,
  opened_by_name TEXT NOT NULL,
  opened_at TEXT NOT NULL,
  business_date TEXT NOT NULL,
  opening_float INTEGER NOT NULL,
  float_breakdown TEXT,
  closed_by_id TEXT,
  closed_by_name TEXT,
  closed_at TEXT,
  z_seq INTEGER,
  expected_cash INTEGER,
  counted_cash INTEGER,
  variance INTEGER,
  variance_reason TEXT,
  variance_note TEXT,
  count_breakdown TEXT,
  z_snapshot TEXT,
  shift_number INTEGER,
  server_id INTEGER,
  server_recon_status TEXT,
  remote_state TEXT,
  sync_state TEXT NOT NULL DEFAULT 'queued',
  updated_at TEXT NOT NULL
))",
    // At most one running shift per shop and terminal.
    R"(CREATE UNIQUE INDEX IF NOT EXISTS uq_local_one_open ON local_shifts (tenant_id, terminal_id)
  WHERE status IN ('open','closing'))",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS uq_local_z ON local_shifts (tenant_id, terminal_id, z_seq)
  WHERE z_seq IS NOT NULL)",
    R"(CREATE INDEX IF NOT EXISTS idx_local_shifts_bdate ON local_shifts (tenant_id, business_date))",
    R"(CREATE TABLE IF NOT EXISTS local_ledger (
  id TEXT PRIMARY KEY,
  tenant_id TEXT NOT NULL,
  shift_uuid TEXT,
  kind TEXT NOT NULL CHECK (kind IN ('sale','advance','balance','return','void','adjust','expense',
    'pay_in','pay_out','safe_drop','owner_draw','shift_open','shift_close')),
  ref_sale_id TEXT,
  serial TEXT,
  actor_id TEXT NOT NULL,
  actor_name TEXT NOT NULL,
  gross INTEGER NOT NULL DEFAULT 0,
  discount INTEGER NOT NULL DEFAULT 0,
  net INTEGER NOT NULL DEFAULT 0,
  cash INTEGER NOT NULL DEFAULT 0,
  card INTEGER NOT NULL DEFAULT 0,
  bank INTEGER NOT NULL DEFAULT 0,
  wallet INTEGER NOT NULL DEFAULT 0,
  other INTEGER NOT NULL DEFAULT 0,
  reason_code TEXT,
  note TEXT,
  terminal_seq INTEGER NOT NULL,
  created_at TEXT NOT NULL,
  endpoint TEXT NOT NULL,
  method TEXT NOT NULL,
  payload_json TEXT NOT NULL,
  idempotency_key TEXT NOT NULL,
  sync_state TEXT NOT NULL DEFAULT 'queued' CHECK (sync_state IN ('queued','synced','dead')),
  server_id TEXT,
  synced_at TEXT
))",
    R"(CREATE INDEX IF NOT EXISTS idx_ledger_shift ON local_ledger (shift_uuid, kind))",
    R"(CREATE INDEX IF NOT EXISTS idx_ledger_sync ON local_ledger (sync_state, terminal_seq))",
    // A replayed write must not be mirrored twice.
    R"(CREATE UNIQUE INDEX IF NOT EXISTS uq_ledger_key ON local_ledger (idempotency_key))",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS uq_ledger_seq ON local_ledger (tenant_id, terminal_seq))",
    R"(CREATE TABLE IF NOT EXISTS local_staff (
  staff_id TEXT NOT NULL,
  tenant_id TEXT NOT NULL,
  name TEXT NOT NULL,
  role TEXT NOT NULL,
  policy_json TEXT NOT NULL,
  fetched_at TEXT NOT NULL,
  PRIMARY KEY (tenant_id, staff_id)
))",
    R"(CREATE TABLE IF NOT EXISTS local_settings (
  tenant_id TEXT PRIMARY KEY,
  settings_json TEXT NOT NULL,
  fetched_at TEXT NOT NULL
))",
};

// The outbox, the dead letters and the response cache, which the settings file held
// before: one row per entry, so that keeping one is one row written, not the file.
// An entry keeps its JSON text as it was written; `entry_id` is its "id" member as JSON
// text (null when it has none or cannot be read), for the lookups by id. `seq` keeps
// the order the entries were kept in.
constexpr std::array kMigration2 = {
    R"(CREATE TABLE IF NOT EXISTS outbox_entries (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  entry_id TEXT,
  entry_json TEXT NOT NULL
))",
    R"(CREATE INDEX IF NOT EXISTS idx_outbox_entries_id ON outbox_entries (entry_id))",
    R"(CREATE TABLE IF NOT EXISTS dead_letters (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  entry_id TEXT,
  entry_json TEXT NOT NULL
))",
    R"(CREATE INDEX IF NOT EXISTS idx_dead_letters_id ON dead_letters (entry_id))",
    // The last answer to each GET, by URL and query parameters; stored_at in ms since the epoch.
    R"(CREATE TABLE IF NOT EXISTS http_cache (
  cache_key TEXT PRIMARY KEY,
  body_json TEXT NOT NULL,
  stored_at INTEGER NOT NULL
))",
};

constexpr std::array kIndexesEnsuredAtOpen = {
    // A deleted sale's ledger row is found by the server's id of the sale.
    R"(CREATE INDEX IF NOT EXISTS idx_ledger_server_id ON local_ledger (server_id) WHERE server_id IS NOT NULL)",
    // A shift's rows in ledger order, read on every reload of the till's state: without it
    // each read sorts the shift's thousands of rows.
    R"(CREATE INDEX IF NOT EXISTS idx_ledger_shift_seq ON local_ledger (shift_uuid, terminal_seq))",
};

constexpr std::array<std::span<const char* const>, LocalSchema::kVersion> kMigrations = {kMigration1, kMigration2};

}  // namespace

std::span<const char* const> LocalSchema::migration(int version) {
  Q_ASSERT(version >= 1 && version <= kVersion);
  return kMigrations[std::size_t(version - 1)];
}

std::span<const char* const> LocalSchema::indexesEnsuredAtOpen() { return kIndexesEnsuredAtOpen; }
