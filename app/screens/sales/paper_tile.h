#pragma once

#include <QAbstractButton>

class IconTile;

// One roll width to choose: a paper glyph as wide as the roll, the width in millimetres
// and a hint of what it suits; the chosen tile is outlined in the accent and ticked. Tab
// reaches a tile, which then is ringed in the accent; Return, Enter and Space choose it.
class PaperTile final : public QAbstractButton {
  Q_OBJECT

 public:
  PaperTile(int paperMm, const QString& hint, QWidget* parent = nullptr);

  int paperMm() const { return paperMm_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int paperMm_;
  // Where the glyph is painted, at the reading start.
  QWidget* glyphRoom_;
  IconTile* tick_;
};
