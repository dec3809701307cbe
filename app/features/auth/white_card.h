#pragma once

#include <QFrame>

// The white panel of the sign-in pages: rounded corners and a soft shadow.
class WhiteCard final : public QFrame {
  Q_OBJECT

 public:
  // The object name scopes the card's style sheet to this frame, not its children.
  explicit WhiteCard(const QString& objectName, QWidget* parent = nullptr, int cornerRadius = 16);
};
