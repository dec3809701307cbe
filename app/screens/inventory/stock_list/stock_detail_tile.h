#pragma once

#include <QString>
#include <QWidget>

// One labelled value of an item's details dialog: a muted caption over the value, in a
// tile. A text value takes the tile's width to wrap or cut in; anything else (a pill, a
// row of them) keeps its own width at the reading start.
class StockDetailTile final : public QWidget {
  Q_OBJECT

 public:
  StockDetailTile(const QString& label, QWidget* value, QWidget* parent = nullptr);
};
