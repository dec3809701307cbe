#pragma once

#include <algorithm>

#include <QLabel>
#include <QStringList>
#include <QWidget>

// The texts of the plain labels shown under `root` in a right-to-left page that hold
// right-to-left letters yet would be laid out left to right, and so read backwards: a
// plain label takes its direction from its first strong letter, which a number's
// left-to-right mark can be.
inline QStringList backwardLabels(const QWidget& root) {
  QStringList texts;
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (label->metaObject() != &QLabel::staticMetaObject || !label->isVisibleTo(&root) ||
        label->layoutDirection() != Qt::RightToLeft) {
      continue;
    }
    const QString text = label->text();
    const bool rightToLeftLetters = std::any_of(text.begin(), text.end(), [](QChar c) {
      return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (rightToLeftLetters && !text.isRightToLeft()) {
      texts << text;
    }
  }
  return texts;
}
