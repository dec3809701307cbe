#pragma once

#include <functional>
#include <optional>

#include <QPushButton>

#include "ui/button_look.h"
#include "ui/icons.h"

class QVariantAnimation;

// A button of the kits, drawn in the colours of its look so that a caller's accent
// shows exactly: an optional icon before the label, a turning arc in place of both while
// busy. Without a label it is a square icon button as tall as the look. A disabled button
// greys out whatever its colours.
class KitButton : public QPushButton {
  Q_OBJECT

 public:
  KitButton(const QString& label, const ButtonLook& look, std::optional<ui::Icon> icon = std::nullopt,
            QWidget* parent = nullptr);

  const ButtonLook& look() const { return look_; }
  std::optional<ui::Icon> glyph() const { return icon_; }

  // What a press runs; a button without an action is disabled.
  void setAction(std::function<void()> action);

  // Busy disables the button and shows the arc only.
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Enter presses a button that has the focus, in a page as in a dialog.
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void paintBody(QPainter& painter, const QRectF& body) const;
  void paintContent(QPainter& painter, const QRectF& body, const QColor& content) const;
  QFont labelFont() const;

  ButtonLook look_;
  std::optional<ui::Icon> icon_;
  void paintIcon(QPainter& painter, const QRectF& box, const QColor& color) const;

  QVariantAnimation* spin_;
  std::function<void()> action_;
  bool busy_ = false;
  // The focus came by the keyboard: the button is ringed as well as lit.
  bool keyboardFocus_ = false;
};
