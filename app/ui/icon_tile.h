#pragma once

#include <optional>

#include <QColor>
#include <QWidget>

#include "ui/icons.h"

// How an icon tile is drawn; sizes are natural (zoom 1). The fill runs from `fill` to
// `fillEnd` when that is given (top left to bottom right, or left to right when
// `horizontal`); without any fill the tile is the bare glyph.
struct TileLook {
  double side = 40;
  double radius = 12;
  std::optional<QColor> fill{};
  std::optional<QColor> fillEnd{};
  bool horizontal = false;
  std::optional<QColor> border{};
  QColor glyph{};
  double glyphPixels = 21;

  // The large white icon on a glassy tile that opens a dark header band.
  static TileLook onBand();
};

// A square tile holding one icon: the badge of headers, cards and panels.
class IconTile final : public QWidget {
  Q_OBJECT

 public:
  IconTile(ui::Icon icon, const TileLook& look, QWidget* parent = nullptr);

  ui::Icon icon() const { return icon_; }
  const TileLook& look() const { return look_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  ui::Icon icon_;
  TileLook look_;
};
