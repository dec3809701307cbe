#pragma once

#include <functional>

#include <QRgb>
#include <QString>

#include "ui/decorated_frame.h"
#include "ui/icons.h"

class KitButton;

// A tile of the hub's manage grid: an icon on a gradient of the tile's colour, a title and
// a subtitle, then "view" and "add" buttons ("open" alone for a tile without adding). A
// tap elsewhere on the tile runs the view action. A button without its action is disabled.
class StockActionTile final : public DecoratedFrame {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    QString subtitle{};
    ui::Icon icon{};
    QRgb color{};
    std::function<void()> onView{};
    bool adds = false;
    std::function<void()> onAdd{};
  };

  explicit StockActionTile(const Params& params, QWidget* parent = nullptr);

  KitButton* viewButton() const { return view_; }
  // Null for a tile without adding.
  KitButton* addButton() const { return add_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onView_;
  KitButton* view_;
  KitButton* add_ = nullptr;
};
