#pragma once

#include <QString>

class AppDialog;
class QWidget;
struct LedgerLine;

// One ledger entry in full: the amount in a band of the entry's colour, its bill or
// reference number and description, and the order it belongs to when it is linked.
class LedgerDetailsDialog {
 public:
  static AppDialog* open(QWidget* context, const LedgerLine& line, const QString& currency);
};
