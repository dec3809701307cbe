#pragma once

#include <optional>

#include <QColor>
#include <QWidget>

#include "ui/icons.h"

// One line of a till summary: an optional icon, the label taking the room that is left
// and the value at the end; bold rows (a total) in heavier type. Drawn at any text size.
class PosSummaryRow final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QString label{};
    QString value{};
    bool bold = false;
    QColor color{};  // the value's
    std::optional<ui::Icon> icon{};
    double size = 13.5;
  };

  explicit PosSummaryRow(const Params& params, QWidget* parent = nullptr);

  const Params& params() const { return params_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QFont labelFont() const;
  QFont valueFont() const;

  Params params_;
};
