#pragma once

#include <optional>

#include <QRgb>
#include <QWidget>

#include "ui/icons.h"

class QPainter;

// How a pill derives its tints from its one colour; sizes are natural (zoom 1).
struct PillLook {
  double fillPercent = 10;       // the colour at this opacity behind the text
  double borderPercent = 0;      // the colour at this opacity around it; 0 for none
  double textDarkerPercent = 0;  // the text mixed this far toward black
  double textPixels = 11.5;
  int weight = 800;
  double iconPixels = 13;
  double gap = 4;
  double paddingX = 10;
  double paddingY = 4;
};

// A compact, fully rounded label in one colour, only as wide as its content: a status,
// a tag, a count.
class Pill : public QWidget {
  Q_OBJECT

 public:
  Pill(const QString& text, QRgb color, const PillLook& look, std::optional<ui::Icon> icon = std::nullopt,
       QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  QRgb color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The same pill drawn without a widget (a table cell): its natural size at `scale`'s
  // zoom, and its painting inside `body`, the icon at the reading start of `direction`.
  static QSizeF naturalSize(const QWidget* scale, const QString& text, const PillLook& look, bool withIcon);
  static void paint(QPainter& painter, const QWidget* scale, const QRectF& body, const QString& text, QRgb color,
                    const PillLook& look, std::optional<ui::Icon> icon, Qt::LayoutDirection direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString text_;
  QRgb color_;
  PillLook look_;
  std::optional<ui::Icon> icon_;
};
