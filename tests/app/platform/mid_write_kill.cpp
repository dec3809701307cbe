#include "mid_write_kill.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <sys/inotify.h>
#include <sys/stat.h>

#include "folder_events.h"

void addKillMomentRows() {
  QTest::addColumn<uint>("event");
  QTest::addColumn<int>("delayMs");
  QTest::newRow("file created") << uint(IN_CREATE) << 0;
  QTest::newRow("file written") << uint(IN_MODIFY) << 0;
  QTest::newRow("file renamed") << uint(IN_MOVED_TO) << 0;
  QTest::newRow("some writes later") << 0u << 20;
}

MidWriteKill killMidWrite(FolderEvents& events, const QString& program, const QStringList& arguments,
                          std::uint32_t event, int delayMs, bool wideOpenUmask) {
  QProcess writer;
  if (wideOpenUmask) {
    writer.setChildProcessModifier([] { ::umask(0); });
  }
  writer.start(program, arguments);
  // Also ends the writer when a step below gives up early.
  const auto stopWriter = qScopeGuard([&writer] {
    writer.kill();
    writer.waitForFinished();
  });
  while (!writer.canReadLine()) {
    if (!writer.waitForReadyRead(10000)) {
      return {0, QStringLiteral("the writer did not start: ") + QString::fromLocal8Bit(writer.readAllStandardError())};
    }
  }
  events.discardPending();
  if (event != 0 && !events.waitFor(event, 10000)) {
    return {0, QStringLiteral("the writer caused no such file event")};
  }
  QThread::msleep(ulong(delayMs));
  writer.kill();
  if (!writer.waitForFinished()) {
    return {0, QStringLiteral("the writer did not end")};
  }
  return {writer.readAllStandardOutput().trimmed().split('\n').last().toLongLong(), QString()};
}
