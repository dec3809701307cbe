/*
 * Builds the panel from a style sheet tied to its object name and a drop shadow.
 */
#include "features/auth/white_card.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>

WhiteCard::WhiteCard(const QString& objectName, QWidget* parent, int cornerRadius) : QFrame(parent) {
  setObjectName(objectName);
  setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2px; }").arg(objectName).arg(cornerRadius));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 6);
  shadow->setColor(QColor(0, 0, 0, 90));
  // The card takes ownership of the effect; setting another one deletes this.
  setGraphicsEffect(shadow);
}
