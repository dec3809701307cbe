/*
 * Frames a line edit with a search icon and a clear button, and reports the text through one
 * callback. Two signals of the editor split the work: textChanged keeps the button's visibility
 * right for every change, textEdited reports only what the user types. Text set by the program
 * therefore updates the button without calling back.
 */
#include "widgets/app_search_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/sheet_units.h"

AppSearchField::AppSearchField(const QString& hint, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QFrame(parent),
      editor_(new QLineEdit(this)),
      clear_(new KitButton(
          QString(), {.content = QColor::fromRgba(ui::colors::muted), .radius = 8, .iconPixels = 18, .minHeight = 30},
          ui::Icon::Times, this)),
      onChanged_(std::move(onChanged)) {
  setProperty("kind", QStringLiteral("searchBox"));
  editor_->setProperty("role", QStringLiteral("entry"));
  editor_->setPlaceholderText(hint);
  editor_->setAccessibleName(hint);
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(ui::colors::faint));
  editor_->setPalette(palette);
  // The editor has the focus, not this frame, so the frame watches the editor's events to show its
  // own focused state.
  editor_->installEventFilter(this);

  clear_->setToolTip(l10n::text("close"));
  // Clicking the button leaves the focus in the editor, so the user can go on typing.
  clear_->setFocusPolicy(Qt::NoFocus);
  // The field starts empty and textChanged has not fired yet, so the button is hidden by hand.
  clear_->setVisible(false);
  clear_->setAction([this] {
    editor_->clear();
    // Emptying the field is not an edit of the user's, so it is reported here.
    if (onChanged_) {
      onChanged_(QString());
    }
  });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 6, 0);
  row->setSpacing(8);
  row->addWidget(new IconLabel(ui::Icon::Search, "medium", "muted", this));
  row->addWidget(editor_, 1);
  row->addWidget(clear_);

  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onChanged_) {
      onChanged_(text);
    }
  });
}

bool AppSearchField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    ui::markState(this, "focused", event->type() == QEvent::FocusIn);
  }
  // The event is only observed: passing it on lets the editor handle its focus as usual.
  return QFrame::eventFilter(watched, event);
}
