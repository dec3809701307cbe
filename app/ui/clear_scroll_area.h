#pragma once

#include <QScrollArea>

// A frameless scrolling area that lets the page's background show through it and
// behind its content; the content is stretched to the area's width.
class ClearScrollArea final : public QScrollArea {
  Q_OBJECT

 public:
  explicit ClearScrollArea(QWidget* content, QWidget* parent = nullptr);
};
