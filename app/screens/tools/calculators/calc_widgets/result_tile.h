#pragma once

#include <QRgb>
#include <optional>

#include "tinted_box.h"
#include "ui/icons.h"

class BidiText;
class FitLabel;

// One result: an icon box, the label, the value (left to right, shrunk to fit, never
// wrapped) and an optional line under it. Highlighted, it is filled with its colour.
class ResultTile : public TintedBox {
  Q_OBJECT

 public:
  struct Content {
    QString label;
    QString value;
    std::optional<QString> sub{};
    QRgb color = 0;
    ui::Icon icon = ui::Icon::Calculator;
    bool highlight = false;
  };

  explicit ResultTile(const Content& content, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  FitLabel* valueLabel() const { return value_; }

 private:
  Content content_;
  FitLabel* value_;
};
