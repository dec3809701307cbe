/*
 * Shows a centred glyph as text, with properties for styles to match.
 */
#include "ui/icon_badge.h"

IconBadge::IconBadge(ui::Icon icon, const char* tone, QWidget* parent) : QLabel(ui::glyph(icon), parent) {
  setProperty("kind", QStringLiteral("iconBadge"));
  setProperty("tone", QString::fromLatin1(tone));
  setAlignment(Qt::AlignCenter);
}
