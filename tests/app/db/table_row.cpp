/*
 * Builds rows for the till's tables and writes them with plain SQL, so a test can set up a
 * database state directly. Each factory pairs a table name with a map from column name to value,
 * and shift and ledger lay the caller's values over their defaults. insertInto then derives the
 * whole INSERT from that map: the keys become the columns and the parameter names, and the values
 * are bound one by one.
 */
#include "table_row.h"

#include <utility>

#include <QStringList>

#include "db/sqlite_database.h"

namespace {

// One fixed time for all rows, so that nothing in them depends on when the tests run.
const QString kTime = QStringLiteral("2024-05-01T09:00:00.000");
const QString kEndpoint = QStringLiteral("http://127.0.0.1/api/sales");

// Inserting a map replaces the values of keys already present and adds the others. With a status
// of "open" in `plain` and "closed" in `values`, the result holds "closed". `plain` is a copy, so
// the caller's map stays as it was.
QVariantMap over(QVariantMap plain, const QVariantMap& values) {
  plain.insert(values);
  return plain;
}

// The null check has to come first, because toString on a null QVariant would store an empty text
// instead of NULL. Only int and 64-bit signed values are bound as integers; a bool or a double
// falls through to the last line and is bound as its text.
DbStatus bindValue(SqliteStatement& statement, const char* name, const QVariant& value) {
  if (value.isNull()) {
    return statement.bindNull(name);
  }
  if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
    return statement.bind(name, value.toLongLong());
  }
  return statement.bind(name, value.toString());
}

}  // namespace

TableRow::TableRow(QString table, QVariantMap values) : table_(std::move(table)), values_(std::move(values)) {}

// The default is an open shift of shop-1 on till-1. A null override still names its column in the
// INSERT, so it stores NULL and does not bring in the column's default.
TableRow TableRow::shift(const QString& uuid, const QVariantMap& values) {
  return {QStringLiteral("local_shifts"), over({{QStringLiteral("shift_uuid"), uuid},
                                                {QStringLiteral("tenant_id"), QStringLiteral("shop-1")},
                                                {QStringLiteral("terminal_id"), QStringLiteral("till-1")},
                                                {QStringLiteral("status"), QStringLiteral("open")},
                                                {QStringLiteral("opened_by_id"), QStringLiteral("user-1")},
                                                {QStringLiteral("opened_by_name"), QStringLiteral("Amina")},
                                                {QStringLiteral("opened_at"), kTime},
                                                {QStringLiteral("business_date"), QStringLiteral("2024-05-01")},
                                                {QStringLiteral("opening_float"), 5000},
                                                {QStringLiteral("updated_at"), kTime}},
                                               values)};
}

// Deriving the key from the id keeps rows with different ids apart: "a" gets "key-a" and "b" gets
// "key-b". A case about a repeated key must therefore pass idempotency_key itself.
TableRow TableRow::ledger(const QString& id, qint64 terminalSeq, const QVariantMap& values) {
  return {QStringLiteral("local_ledger"), over({{QStringLiteral("id"), id},
                                                {QStringLiteral("tenant_id"), QStringLiteral("shop-1")},
                                                {QStringLiteral("kind"), QStringLiteral("sale")},
                                                {QStringLiteral("actor_id"), QStringLiteral("user-1")},
                                                {QStringLiteral("actor_name"), QStringLiteral("Amina")},
                                                {QStringLiteral("terminal_seq"), terminalSeq},
                                                {QStringLiteral("created_at"), kTime},
                                                {QStringLiteral("endpoint"), kEndpoint},
                                                {QStringLiteral("method"), QStringLiteral("POST")},
                                                {QStringLiteral("payload_json"), QStringLiteral("{}")},
                                                {QStringLiteral("idempotency_key"), QStringLiteral("key-") + id}},
                                               values)};
}

// There are no overrides here, so two staff rows can differ only in shop and id.
TableRow TableRow::staff(const QString& tenantId, const QString& staffId) {
  return {QStringLiteral("local_staff"), {{QStringLiteral("staff_id"), staffId},
                                          {QStringLiteral("tenant_id"), tenantId},
                                          {QStringLiteral("name"), QStringLiteral("Amina")},
                                          {QStringLiteral("role"), QStringLiteral("staff")},
                                          {QStringLiteral("policy_json"), QStringLiteral("{}")},
                                          {QStringLiteral("fetched_at"), kTime}}};
}

DbStatus TableRow::insertInto(SqliteDatabase& database) const {
  // Column names go into the SQL as they stand, so they must be real column names; only the values
  // are bound.
  const QStringList columns = values_.keys();
  // For the keys id and kind the text ends in "(id, kind) VALUES (:id, :kind)". The template
  // supplies the first colon and the separator ", :" the rest, so both lists keep the same order.
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                          .arg(table_, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
  DbResult<SqliteStatement> insert = database.prepare(sql.toStdString());
  if (!insert) {
    return insert.error();
  }
  for (const QString& column : columns) {
    // SQLite counts the colon as part of a parameter's name. The byte array is kept in a variable
    // so that the pointer taken from it stays valid during the bind.
    const QByteArray name = ':' + column.toUtf8();
    if (const DbStatus bound = bindValue(insert.value(), name.constData(), values_.value(column)); !bound) {
      return bound;
    }
  }
  const DbResult<bool> done = insert->step();
  // A finished INSERT steps to false, which is still success; only a missing result is a failure,
  // such as a broken constraint.
  return done ? DbStatus() : done.error();
}
