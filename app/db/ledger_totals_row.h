#pragma once

#include <string>

#include <QtGlobal>

// The columns of a ledger row that a shift's totals read, as the store holds them: kind and
// actor as UTF-8 text, money in signed minor units (0 where the row has none). A busy
// shift's totals are folded every few seconds, so they are read straight into these rather
// than into JSON objects.
struct LedgerTotalsRow {
  std::string kind;
  std::string actorId;
  std::string actorName;
  qint64 gross = 0;
  qint64 discount = 0;
  qint64 net = 0;
  qint64 cash = 0;
  qint64 card = 0;
  qint64 bank = 0;
  qint64 wallet = 0;
  qint64 other = 0;
};
