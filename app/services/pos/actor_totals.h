#pragma once

#include <QString>
#include <QtGlobal>

// One person's sales within a shift; money in minor units.
struct ActorTotals {
  QString actorId;
  // As written on the person's first sale of the shift.
  QString actorName;
  qint64 bills = 0;
  qint64 net = 0;
  qint64 discount = 0;
};
