#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class FolderEvents;

// What a writer program had acknowledged when it was killed in the middle of its work.
struct MidWriteKill {
  qint64 acknowledged = 0;
  QString error;  // empty when the writer started and was killed as asked
};

// Starts `program`, which prints a first line once it runs (and may then wait for a line
// on its input, sent once the events of its start are set aside) and then one number per
// write it completed, and SIGKILLs it right after `event` happens in the watched folder (at once
// when `event` is 0) and a further `delayMs`. With `wideOpenUmask` the writer runs under
// umask 0, so a file it does not create private shows.
// The moments a crash test kills a writer at, as QtTest rows of ("event", "delayMs"):
// right after a file is created, written or renamed in the folder, after a delay, and
// `randomMoments` moments anywhere in the first `withinMs`. Only the rows of this run's
// share (RowShare) are added.
void addKillMomentRows(int randomMoments = 0, int withinMs = 0);

MidWriteKill killMidWrite(FolderEvents& events, const QString& program, const QStringList& arguments,
                          std::uint32_t event, int delayMs, bool wideOpenUmask = false);
