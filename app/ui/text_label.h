#pragma once

#include <QLabel>
#include <QString>

namespace ui {

// A label whose type style ("role") and colour ("tone") come from the style sheet.
inline QLabel* textLabel(const QString& text, const char* role, const char* tone) {
  auto* label = new QLabel(text);
  label->setProperty("role", QLatin1String(role));
  label->setProperty("tone", QLatin1String(tone));
  return label;
}

}  // namespace ui
