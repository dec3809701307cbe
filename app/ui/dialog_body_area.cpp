#include "ui/dialog_body_area.h"

#include <algorithm>

DialogBodyArea::DialogBodyArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setProperty("kind", QStringLiteral("dialogBody"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  // Not a stop of its own for Tab: the fields inside are; it still scrolls to them.
  setFocusPolicy(Qt::NoFocus);
  setWidget(content);
}

QSize DialogBodyArea::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr) {
    return QScrollArea::sizeHint();
  }
  const int width = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
  const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  // A layout's height for a width can come out below what its children need at least.
  return {content->sizeHint().width(), std::max(height, content->minimumSizeHint().height())};
}
