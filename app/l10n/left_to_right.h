#pragma once

#include <QString>

namespace l10n {

// Addresses, telephone numbers, amounts and versions read left to right even inside
// Arabic or Urdu text: without the marks "+92 300 0000000" would show its groups in
// reverse order. Qt 6.4 ignores the isolate characters, so left-to-right marks hold
// the run together.
inline QString leftToRight(const QString& value) { return QChar(0x200E) + value + QChar(0x200E); }

}  // namespace l10n
