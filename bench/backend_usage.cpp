#include "backend_usage.h"

#include <unistd.h>

#include <QDir>
#include <QFile>

namespace backend_usage {

namespace {

// The /proc file `name` of the process whose command line names `databasePath`; empty
// when none does.
QByteArray procFile(const QString& databasePath, const QString& name) {
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!commandLine.open(QIODevice::ReadOnly) || !commandLine.readAll().contains(databasePath.toUtf8())) {
      continue;
    }
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid, name));
    if (file.open(QIODevice::ReadOnly)) {
      return file.readAll();
    }
  }
  return {};
}

}  // namespace

double residentMegabytes(const QString& databasePath) {
  for (const QByteArray& line : procFile(databasePath, QStringLiteral("status")).split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
  }
  return 0;
}

double processorMs(const QString& databasePath) {
  // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  const QList<QByteArray> fields = procFile(databasePath, QStringLiteral("stat")).split(')').last().trimmed().split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace backend_usage
