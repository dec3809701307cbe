#pragma once

#include <QRgb>
#include <optional>

#include "math/rx.h"
#include "tinted_box.h"
#include "ui/icons.h"

class FitLabel;

// A prescription as a result: a title row, then sphere, cylinder and axis in three
// cells ("—" where there is nothing to show), and optionally the unrounded companion.
class RxResult : public TintedBox {
  Q_OBJECT

 public:
  struct Content {
    QString title;
    std::optional<Rx> rx;
    std::optional<Rx> exact{};
    QRgb color = 0;
    bool primary = false;
    ui::Icon icon = ui::Icon::Eye;
    QWidget* trailing = nullptr;
  };

  explicit RxResult(const Content& content, QWidget* parent = nullptr);

  // The three cell values as shown: sphere, cylinder, axis.
  QStringList cells() const;

 private:
  QList<FitLabel*> values_;
};
