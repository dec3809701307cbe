#pragma once

#include <QFrame>

// The guide's topic column: a light grey surface with a hairline along the edge it
// shares with the content, which is on the right in a left-to-right page and on the
// left in a right-to-left one.
class HelpSidebarPanel final : public QFrame {
  Q_OBJECT

 public:
  explicit HelpSidebarPanel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
