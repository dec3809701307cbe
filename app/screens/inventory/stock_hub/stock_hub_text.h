#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

// A label of the hub in a type role and an optional colour tone. Plain text: names come
// from the shop's records and must never be read as markup.
inline QLabel* stockHubLabel(const QString& text, const char* role, const char* tone = nullptr,
                             QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setProperty("role", QString::fromLatin1(role));
  if (tone) {
    label->setProperty("tone", QString::fromLatin1(tone));
  }
  return label;
}

// A hairline between the rows of a hub panel.
inline QFrame* stockHubDivider(QWidget* parent = nullptr) {
  auto* line = new QFrame(parent);
  line->setProperty("kind", QStringLiteral("divider"));
  return line;
}
