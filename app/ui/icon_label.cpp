/*
 * Shows a glyph as centred text; size and tone are only properties, and setIcon leaves them
 * untouched.
 */
#include "ui/icon_label.h"

IconLabel::IconLabel(ui::Icon icon, const char* size, const char* tone, QWidget* parent)
    : QLabel(ui::glyph(icon), parent) {
  setProperty("icon", QString::fromLatin1(size));
  setProperty("tone", QString::fromLatin1(tone));
  setAlignment(Qt::AlignCenter);
}

void IconLabel::setIcon(ui::Icon icon) { setText(ui::glyph(icon)); }
