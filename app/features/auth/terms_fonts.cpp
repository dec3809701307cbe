/*
 * Builds a QFont that tries Noto Sans first, then Noto Naskh Arabic.
 */
#include "features/auth/terms_fonts.h"

#include <QStringList>

QFont TermsFonts::text(int pointSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic")});
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}
