/*
 * Measures a laid-out dialog and returns one readable line per fault, so a test can expect an
 * empty list and print whatever is in it. It first checks the dialog's height and the width of its
 * scrolled content, then walks the visible children for wrong placement, shortened text and raw
 * translation keys. The dialog must contain a DialogBodyArea with a widget set, as both are used
 * unchecked.
 */
#include "dialog_faults.h"

#include <algorithm>

#include <QLabel>

#include "ui/dialog_body_area.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"

QStringList dialogFaults(QWidget* dialog) {
  QStringList faults;
  const int wanted = dialog->hasHeightForWidth() ? dialog->heightForWidth(dialog->width()) : dialog->sizeHint().height();
  // The dialog's maximum height caps the demand: with 900 px wanted and a maximum of 700, a height
  // of 700 passes and 650 is a fault.
  if (dialog->height() < std::min(wanted, dialog->maximumHeight())) {
    faults << QStringLiteral("the dialog is %1 px high for %2 px of content").arg(dialog->height()).arg(wanted);
  }
  const auto* area = dialog->findChild<DialogBodyArea*>();
  QWidget* scrolled = area->widget();
  if (scrolled->width() > area->viewport()->width()) {
    faults << QStringLiteral("the content is wider than the dialog");
  }
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    // Child windows have a place of their own on the screen, so the dialog's bounds don't apply to
    // them.
    if (!child->isVisibleTo(dialog) || child->isWindow()) {
      continue;
    }
    // Children of the scrolled content are held to that content, so lying below the visible part
    // is no fault for them.
    QWidget* frame = scrolled->isAncestorOf(child) ? scrolled : dialog;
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
      // U+2026 is the ellipsis; ending the last line, it marks text that didn't fit.
      if (!lines.isEmpty() && lines.last().endsWith(QChar(0x2026))) {
        faults << QStringLiteral("cut short: ") + text;
      }
    } else if (auto* label = qobject_cast<QLabel*>(child)) {
      text = label->text();
      // Only unwrapped labels are compared by width, since a wrapped text may be longer than one
      // line.
      if (!label->wordWrap() && label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width()) {
        faults << QStringLiteral("cut short: ") + text;
      }
    } else if (auto* button = qobject_cast<KitButton*>(child)) {
      text = button->text();
      if (button->width() < button->sizeHint().width()) {
        faults << QStringLiteral("button cut short: ") + text;
      }
    }
    if (text.startsWith(QStringLiteral("pos_"))) {
      faults << QStringLiteral("untranslated: ") + text;
    }
  }
  return faults;
}
