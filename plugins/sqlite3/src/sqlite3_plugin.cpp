/*
 * Publishes LinkedSqliteLibrary as the SqliteLibrary service through the registrar it is given.
 */
#include "sqlite3/sqlite3_plugin.h"

#include "linked_sqlite_library.h"
#include "plugins/publish_service.h"

void Sqlite3PluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::SqliteLibrary, plugins::LinkedSqliteLibrary>(registrar);
}
