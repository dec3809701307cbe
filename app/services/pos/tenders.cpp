/*
 * Adds a signed amount to one of five running totals; the match is case-sensitive, so "Cash"
 * counts as other.
 */
#include "services/pos/tenders.h"

void Tenders::add(const QString& tender, qint64 amount) {
  if (tender == QLatin1String("cash")) {
    cash += amount;
  } else if (tender == QLatin1String("card")) {
    card += amount;
  } else if (tender == QLatin1String("bank")) {
    bank += amount;
  } else if (tender == QLatin1String("wallet")) {
    wallet += amount;
  } else {
    other += amount;
  }
}
