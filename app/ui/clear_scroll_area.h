#pragma once

#include <QScrollArea>

// A frameless scrolling area that lets the page's background show through it and
// behind its content; the content is stretched to the area's width.
class ClearScrollArea final : public QScrollArea {
  Q_OBJECT

 public:
  explicit ClearScrollArea(QWidget* content, QWidget* parent = nullptr);

  // Takes `content` back from the scroll area that holds it, if one does, before it goes
  // elsewhere. A scroll area keeps sizing the widget it was given to its own viewport
  // wherever that widget has moved: with a second area sizing it to another width, each
  // resize answers the other's until the stack runs out.
  static void release(QWidget* content);
};
