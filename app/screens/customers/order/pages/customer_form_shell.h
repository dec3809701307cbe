#pragma once

#include <functional>

#include <QWidget>

#include "ui/icons.h"

class QPushButton;

// The frame of the order pages: a header bar with the back button (when there is a way
// back), an icon tile, the title over the subtitle (each on one line, cut short with an
// ellipsis) and the staff chip at the end (when given); the form fills the rest.
class CustomerFormShell final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    QString subtitle{};
    ui::Icon icon{};
    QWidget* child = nullptr;
    std::function<void()> onBack{};
    QWidget* staffChip = nullptr;
  };

  explicit CustomerFormShell(Params params, QWidget* parent = nullptr);

  // Null without a way back.
  QPushButton* backButton() const { return back_; }

 private:
  QPushButton* back_ = nullptr;
};
