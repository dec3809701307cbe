#pragma once

#include <functional>

#include <QWidget>


class QToolButton;

// The frame of the repair pages: a navy bar with the page's title in white (and a back
// arrow when there is a way back), over the red picture that covers the rest of the page.
class RepairPageFrame final : public QWidget {
  Q_OBJECT

 public:
  RepairPageFrame(const QString& title, QWidget* content, std::function<void()> onBack = {},
                  QWidget* parent = nullptr);

  // Null without a way back.
  QToolButton* backButton() const { return back_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* back_ = nullptr;
};
