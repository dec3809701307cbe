#pragma once

#include <QString>
#include <QtGlobal>

// How one till event's money splits over the five tenders, in signed minor units.
struct Tenders {
  qint64 cash = 0;
  qint64 card = 0;
  qint64 bank = 0;
  qint64 wallet = 0;
  qint64 other = 0;

  // Adds `amount` to the tender of that exact name ("cash", "card", "bank", "wallet");
  // any other name is "other".
  void add(const QString& tender, qint64 amount);

  bool operator==(const Tenders&) const = default;
};
