#pragma once

#include <functional>

#include <QWidget>

// The stock control hub (page 5 of the home screen): a tile per kind of stock, each
// opening its list and its form for a new item.
class StockManagementScreen final : public QWidget {
  Q_OBJECT

 public:
  struct Tile {
    QString titleKey;
    QString subtitleKey;
    std::function<void(QWidget* context)> view;
    std::function<void(QWidget* context)> add;
  };

  explicit StockManagementScreen(QList<Tile> tiles, QWidget* parent = nullptr);
};
