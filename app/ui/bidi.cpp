#include "ui/bidi.h"

namespace ui {

QString isolate(const QString& text) {
  // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE.
  return QChar(0x2066) + text + QChar(0x2069);
}

}  // namespace ui
