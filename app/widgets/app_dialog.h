#pragma once

#include <functional>

#include <QList>
#include <QRgb>

#include "ui/card_dialog.h"
#include "ui/icons.h"

class ElidedLabel;
class KitButton;

// The frame of the management screens' dialogs: a header band with the icon on a
// gradient tile, the title and an optional subtitle, and a close button; the body, which
// scrolls once the dialog reaches nine tenths of the screen's height; and, when there
// are actions, a row of them at the end, wrapping as needed.
// The last filled action is the confirm button that Enter presses (CardDialog).
// Open it with open(): it is deleted once closed. The close button (and Escape) runs
// `onClose` when given; otherwise it closes the dialog unless the dialog was made
// unclosable for the while.
class AppDialog final : public CardDialog {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    QString subtitle{};
    ui::Icon icon{};
    QRgb color{};
    QWidget* child = nullptr;
    QList<QWidget*> actions{};
    double maxWidth = 560;
    std::function<void()> onClose{};
  };

  explicit AppDialog(const Params& params, QWidget* parent = nullptr);

  // Whether the close button, Escape and the window's own close may close the dialog.
  void setClosable(bool closable) { closable_ = closable; }
  bool isClosable() const { return closable_; }

  KitButton* closeButton() const { return close_; }
  ElidedLabel* titleLabel() const { return title_; }
  // Null without a subtitle, or without actions.
  ElidedLabel* subtitleLabel() const { return subtitle_; }
  QWidget* actionRow() const { return actionRow_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* header(const Params& params);
  QWidget* actionRow(const QList<QWidget*>& actions);
  void requestClose();

  std::function<void()> onClose_;
  bool closable_ = true;
  KitButton* close_ = nullptr;
  ElidedLabel* title_ = nullptr;
  ElidedLabel* subtitle_ = nullptr;
  QWidget* actionRow_ = nullptr;
};
