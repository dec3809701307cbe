/*
 * Runs the sqlite3 tool as a child process, waits for it and hands back what it printed, as text
 * or as parsed JSON.
 */
#include "sqlite_cli.h"

#include <QProcess>
#include <QStringList>

namespace {

QByteArray output(const QStringList& arguments) {
  QProcess process;
  // Error messages come on the standard error channel; merging puts them in the text that readAll
  // returns.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral(ZZ_SQLITE3_CLI), arguments);
  process.waitForFinished();
  return process.readAll().trimmed();
}

}  // namespace

QString SqliteCli::run(const QString& file, const QString& sql) {
  return QString::fromUtf8(output({QStringLiteral("-batch"), file, sql}));
}

// Output that is not JSON, such as an error message, gives a discarded value, because the last
// argument tells parse not to throw.
nlohmann::ordered_json SqliteCli::rows(const QString& file, const QString& sql) {
  const QByteArray text = output({QStringLiteral("-batch"), QStringLiteral("-json"), file, sql});
  // The tool prints nothing at all for a query without rows.
  return text.isEmpty() ? nlohmann::ordered_json::array()
                        : nlohmann::ordered_json::parse(text.cbegin(), text.cend(), nullptr, false);
}
