#pragma once

#include <QString>

// The names a receipt's PDF is printed and saved under. A customer's name may hold
// anything, so the saved name is made safe on every system the file may travel to.
class ReceiptFileName {
 public:
  static constexpr int kMaxLength = 120;

  // `name` (empty: "customer") followed by `suffix`: the print job's name.
  static QString printed(const QString& name, const QString& suffix);
  // The name, `infix`, the day and ".pdf", cleaned: "\ / : * ? \" < > |" and control
  // characters become "_", trailing dots and blanks go, a name that is a reserved device
  // name up to its first dot (CON, NUL, COM1 ...) gets "_" before it, and the whole stays within kMaxLength.
  static QString suggested(const QString& name, const QString& infix, const QString& day);
  // `name` (empty: "customer"), `tail` and ".pdf", cleaned as above: a bare file name.
  static QString safe(const QString& name, const QString& tail);
  // The chosen path, with ".pdf" added unless it ends so in any letter case.
  static QString withPdfSuffix(const QString& chosen);
};
