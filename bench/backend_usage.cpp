/*
 * Measures a backend from outside, through Linux's /proc, and times its answers over HTTP. The
 * process is looked up anew at each reading by the database path on its command line, so that path
 * must be unique to one running backend. askTimed reads the processor time before and after its
 * loop and divides the difference by the iterations.
 */
#include "backend_usage.h"

#include <unistd.h>

#include <httplib.h>

#include <QDir>
#include <QFile>

#include "backend_process.h"

namespace backend_usage {

namespace {

// The /proc file `name` of the process whose command line names `databasePath`; empty
// when none does.
QByteArray procFile(const QString& databasePath, const QString& name) {
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // Entries of /proc that are not processes have no cmdline to open and are passed over here, as
    // is a process that ended meanwhile.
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

// The resident memory in MB that a /proc status file tells.
double residentIn(const QByteArray& status) {
  for (const QByteArray& line : status.split('\n')) {
    if (line.startsWith("VmRSS:")) {
      // The line gives kB: "VmRSS:  20480 kB" becomes "20480 kB", then 20480, then 20 MB.
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
  }
  return 0;
}

}  // namespace

double residentMegabytes(const QString& databasePath) {
  return residentIn(procFile(databasePath, QStringLiteral("status")));
}

double programResidentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  return status.open(QIODevice::ReadOnly) ? residentIn(status.readAll()) : 0;
}

double processorMs(const QString& databasePath) {
  // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  const QList<QByteArray> fields = procFile(databasePath, QStringLiteral("stat")).split(')').last().trimmed().split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

void askTimed(benchmark::State& state, BackendProcess& backend, const std::string& token, const std::string& path) {
  httplib::Client client(backend.baseUrl().host().toStdString(), backend.baseUrl().port());
  client.set_read_timeout(120);
  const httplib::Headers headers{{"Authorization", "Bearer " + token}};
  benchmark::DoNotOptimize(client.Get(path, headers));
  const QString database = backend.databasePath();
  // Read after the warming request, so that its cost stays out of the average.
  const double cpuBefore = processorMs(database);
  for (auto _ : state) {
    const httplib::Result reply = client.Get(path, headers);
    if (!reply || reply->status != 200) {
      state.SkipWithError(reply ? ("answered " + std::to_string(reply->status) + ": " + reply->body.substr(0, 200)).c_str()
                                : "not answered");
      return;
    }
    // Overwritten each time round, so the size reported is the last answer's.
    state.counters["kb"] = static_cast<double>(reply->body.size()) / 1024.0;
  }
  state.counters["server_cpu_ms"] = (processorMs(database) - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["rss_mb"] = residentMegabytes(database);
}

}  // namespace backend_usage
