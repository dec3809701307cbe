/*
 * Measures a shown widget and returns one line of text for each layout fault, or an empty list. It
 * first compares the window's height and its scrolled body with what the content asks for, then
 * walks the visible children for ones that stick out, are cut short or show an untranslated key.
 */
#include "till_look_faults.h"

#include <algorithm>

#include <QLabel>
#include <QScrollArea>

#include "ui/dialog_body_area.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"

QStringList tillLookFaults(QWidget* shown) {
  QStringList faults;
  const int wanted = shown->hasHeightForWidth() ? shown->heightForWidth(shown->width()) : shown->sizeHint().height();
  // A window at its maximum height may be shorter than its content. With 900 wanted and a maximum
  // of 700, a height of 700 passes and 650 is a fault.
  if (shown->height() < std::min(wanted, shown->maximumHeight())) {
    faults << QStringLiteral("%1 px high for %2 px of content").arg(shown->height()).arg(wanted);
  }
  const auto* area = shown->findChild<DialogBodyArea*>();
  QWidget* scrolled = area != nullptr ? area->widget() : shown;
  if (area != nullptr && scrolled->width() > area->viewport()->width()) {
    faults << QStringLiteral("the content is wider than the dialog");
  }
  // Scrolling is accepted only once the window cannot grow any further.
  if (area != nullptr && shown->height() < shown->maximumHeight()) {
    const int width = area->viewport()->width();
    const int wanted = scrolled->hasHeightForWidth() ? scrolled->heightForWidth(width) : scrolled->sizeHint().height();
    const int needed = std::max(wanted, scrolled->minimumSizeHint().height());
    if (needed > area->viewport()->height()) {
      faults << QStringLiteral("the content needs %1 px but has %2 though the window could grow")
                    .arg(needed)
                    .arg(area->viewport()->height());
    }
  }
  for (QWidget* child : shown->findChildren<QWidget*>()) {
    // Separate windows such as popups have their own place on screen and are not measured against
    // this one.
    if (!child->isVisibleTo(shown) || child->isWindow()) {
      continue;
    }
    // Scrolled children are measured against the whole content, since those below the visible part
    // are not misplaced.
    QWidget* frame = scrolled->isAncestorOf(child) ? scrolled : shown;
    const QRect place(child->mapTo(frame, QPoint(0, 0)), child->size());
    if (!frame->rect().contains(place)) {
      faults << QStringLiteral("%1 outside at %2,%3 %4x%5")
                    .arg(QString::fromLatin1(child->metaObject()->className()))
                    .arg(place.x())
                    .arg(place.y())
                    .arg(place.width())
                    .arg(place.height());
    }
    QString text;
    if (auto* elided = qobject_cast<ElidedLabel*>(child)) {
      text = elided->text();
      const QStringList lines = elided->linesAt(elided->contentsRect().width());
      // An ellipsis (U+2026) at the end of the last line means that the text did not fit.
      if (!lines.isEmpty() && lines.last().endsWith(QChar(0x2026))) {
        faults << QStringLiteral("cut short: ") + text;
      }
    } else if (auto* label = qobject_cast<QLabel*>(child)) {
      text = label->text();
      // A wrapping label can break its text, so only the others must fit on one line.
      if (!label->wordWrap() && label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width()) {
        faults << QStringLiteral("cut short: ") + text;
      }
    } else if (auto* button = qobject_cast<KitButton*>(child)) {
      text = button->text();
      if (button->width() < button->sizeHint().width()) {
        faults << QStringLiteral("button cut short: ") + text;
      }
    }
    // Text keys start with "pos_", so a label that still does is showing its key. Other widgets
    // leave `text` empty and pass.
    if (text.startsWith(QStringLiteral("pos_"))) {
      faults << QStringLiteral("untranslated: ") + text;
    }
  }
  return faults;
}

