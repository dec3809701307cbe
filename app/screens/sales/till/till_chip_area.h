#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QRgb>
#include <QWidget>

#include "ui/icons.h"

class KitButton;

// A block of the till dialogs' chips in columns, at most a given number and no more than
// the widest chip leaves room for; built again whole when what they show changes (a
// chip's look is fixed once it is made). Tab reaches the chips where the block stands.
class TillChipArea final : public QWidget {
  Q_OBJECT

 public:
  explicit TillChipArea(int mostColumns, QWidget* parent = nullptr);

  // A choice in `accent`: filled while selected, outlined otherwise.
  static KitButton* chip(const QString& text, QRgb accent, bool selected, std::optional<ui::Icon> icon,
                         std::function<void()> action);

  // Replaces the chips; an empty list hides the block.
  void fill(const QList<QWidget*>& chips);
  // The chips shown now.
  QList<QWidget*> chips() const { return chips_; }

 private:
  bool isTabStopAround(const QWidget* widget) const;
  void keepTabOrder();

  int columns_;
  QWidget* grid_ = nullptr;
  QList<QWidget*> chips_;
};
