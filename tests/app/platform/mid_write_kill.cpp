#include "mid_write_kill.h"

#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <sys/inotify.h>
#include <sys/stat.h>

#include "folder_events.h"
#include "row_share.h"

void addKillMomentRows(int randomMoments, int withinMs) {
  QTest::addColumn<uint>("event");
  QTest::addColumn<int>("delayMs");
  struct Moment {
    QByteArray name;
    uint event;
    int delayMs;
  };
  QList<Moment> moments{{"file created", IN_CREATE, 0},
                        {"file written", IN_MODIFY, 0},
                        {"file renamed", IN_MOVED_TO, 0},
                        {"some writes later", 0, 20}};
  for (int moment = 0; moment < randomMoments; ++moment) {
    moments.append({"random moment " + QByteArray::number(moment), 0, int(QRandomGenerator::global()->bounded(withinMs))});
  }
  RowShare share;
  for (const Moment& moment : moments) {
    if (share.takesNext()) {
      QTest::newRow(moment.name.constData()) << moment.event << moment.delayMs;
    }
  }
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
    // Starting under the sanitizers on a busy machine takes seconds.
    if (!writer.waitForReadyRead(60000)) {
      return {0, QStringLiteral("the writer did not start: ") + QString::fromLocal8Bit(writer.readAllStandardError())};
    }
  }
  events.discardPending();
  // A writer that waits for this line starts its writes only now, so that none of their
  // events can come before the discarding above.
  writer.write("\n");
  writer.waitForBytesWritten();
  writer.closeWriteChannel();
  if (event != 0 && !events.waitFor(event, 60000)) {
    return {0, QStringLiteral("the writer caused no such file event")};
  }
  QThread::msleep(ulong(delayMs));
  writer.kill();
  if (!writer.waitForFinished()) {
    return {0, QStringLiteral("the writer did not end")};
  }
  return {writer.readAllStandardOutput().trimmed().split('\n').last().toLongLong(), QString()};
}
