#include "services/export/safe_file_name.h"

QString SafeFileName::clean(const QString& name, const QString& fallback) {
  QString cleaned = name;
  for (QChar& character : cleaned) {
    if (character == u'/' || character == u'\\' || character.category() == QChar::Other_Control) {
      character = u'_';
    }
  }
  // One pass may leave a new ".." behind ("..." gives "_."): repeat until none is left.
  while (cleaned.contains(QStringLiteral(".."))) {
    cleaned.replace(QStringLiteral(".."), QStringLiteral("_"));
  }
  return cleaned.isEmpty() ? fallback : cleaned;
}
