/*
 * Edits one template kind, with the field's text as the single source for both preview and saving.
 * Loading, resetting and inserting a chip all go through replaceText(), and every change of the
 * text refreshes the preview through the field's signal. `cursorPlaced_` and `replacing_` together
 * tell a cursor set by the user from one moved by the program, which decides where a chip's text
 * lands. The stored template changes only in save().
 */
#include "screens/shop/whatsapp/template_editor_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/shop/whatsapp/template_editor_text.h"
#include "services/whatsapp/whatsapp_service.h"
#include "ui/card.h"
#include "ui/icon_label.h"
#include "ui/wrap_layout.h"

TemplateEditorDialog::TemplateEditorDialog(const WhatsAppCardServices& services, WhatsappTemplateStore::Kind kind,
                                           const QString& title, QWidget* parent)
    : CardDialog(620, parent),
      services_(services),
      kind_(kind),
      editor_(new QPlainTextEdit(card())),
      preview_(new QLabel(card())),
      reset_(new QPushButton(l10n::text("reset_default"), card())),
      save_(new QPushButton(l10n::text("save_template"), card())) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(10);

  auto* header = new QHBoxLayout;
  auto* heading = new QLabel(title, card());
  heading->setProperty("role", QStringLiteral("heading"));
  heading->setProperty("tone", QStringLiteral("ink"));
  auto* close = new QPushButton(ui::icon(ui::Icon::Times), QString(), card());
  close->setProperty("kind", QStringLiteral("ghost"));
  close->setAccessibleName(l10n::text("close"));
  header->addWidget(new IconLabel(ui::Icon::Pencil, "medium", "brand", card()));
  header->addWidget(heading, 1);
  header->addWidget(close);
  layout->addLayout(header);

  auto* hint = new QLabel(l10n::text("tap_tag_insert_hint"), card());
  hint->setProperty("tone", QStringLiteral("muted"));
  layout->addWidget(hint);
  auto* chipArea = new QWidget(card());
  auto* chipFlow = new WrapLayout(6, 6, chipArea);
  for (const QString& placeholder : template_editor::placeholders()) {
    auto* chip = new QPushButton(QStringLiteral("+ ") + placeholder, chipArea);
    chip->setProperty("waChip", true);
    chip->setCursor(Qt::PointingHandCursor);
    // A click on a chip must not take the keyboard focus from the text field.
    chip->setFocusPolicy(Qt::NoFocus);
    chip->setLayoutDirection(Qt::LeftToRight);
    chipFlow->addWidget(chip);
    chips_.append(chip);
    // The placeholder is captured by value, as the loop variable is gone when the chip is clicked.
    connect(chip, &QPushButton::clicked, this, [this, placeholder] { insertPlaceholder(placeholder); });
  }
  layout->addWidget(chipArea);

  // Runs before the field's signals are connected, hence the explicit showPreview() once the
  // dialog is built.
  replaceText(WhatsappTemplateStore::load(kind_));
  editor_->setTabChangesFocus(true);
  editor_->setPlaceholderText(l10n::text("enter_custom_message_hint"));
  // Room for about six lines plus 16 pixels: a line spacing of 20 gives 136. Longer texts scroll
  // inside the field.
  editor_->setMaximumHeight(QFontMetrics(editor_->font()).lineSpacing() * 6 + 16);
  layout->addWidget(editor_);

  auto* previewTitle = new QLabel(l10n::text("live_customer_preview"), card());
  previewTitle->setProperty("role", QStringLiteral("label"));
  previewTitle->setProperty("tone", QStringLiteral("text"));
  layout->addWidget(previewTitle);
  auto* previewBox = new QFrame(card());
  previewBox->setProperty("waBox", QStringLiteral("preview"));
  auto* previewLayout = new QVBoxLayout(previewBox);
  preview_->setParent(previewBox);
  preview_->setWordWrap(true);
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  previewLayout->addWidget(preview_);
  layout->addWidget(previewBox);

  reset_->setProperty("waOutline", true);
  save_->setProperty("kind", QStringLiteral("primary"));
  setConfirmButton(save_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset_, 1);
  buttons->addWidget(save_, 2);
  layout->addLayout(buttons);

  showPreview();
  connect(editor_, &QPlainTextEdit::textChanged, this, &TemplateEditorDialog::showPreview);
  // Typing and clicking both move the cursor and count as placing it; moves made while
  // replaceText() is at work do not.
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { cursorPlaced_ = !replacing_; });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Puts the built-in text into the field only. What is stored stays until the user saves.
  connect(reset_, &QPushButton::clicked, this,
          [this] { replaceText(WhatsappTemplateStore::builtIn(kind_)); });
  connect(save_, &QPushButton::clicked, this, &TemplateEditorDialog::save);
}

// Passes -1 when the user has placed no cursor, which makes the helper append. With "Hi " and an
// unplaced cursor, the 11 characters of "{shop_name}" give "Hi {shop_name}" and cursor 14.
void TemplateEditorDialog::insertPlaceholder(const QString& placeholder) {
  QTextCursor cursor = editor_->textCursor();
  const template_editor::Edit edit =
      template_editor::insertPlaceholder(editor_->toPlainText(), cursorPlaced_ ? cursor.selectionStart() : -1,
                                         cursorPlaced_ ? cursor.selectionEnd() : -1, placeholder);
  replaceText(edit.text);
  // Replacing the whole text moved the cursor to the start, so it is fetched again and put behind
  // the placeholder. That move happens with `replacing_` off and so marks the cursor as placed:
  // the next chip follows this one.
  cursor = editor_->textCursor();
  cursor.setPosition(edit.cursor);
  editor_->setTextCursor(cursor);
  editor_->setFocus();
}

// Returns false with the dialog still open and the text untouched when the text is blank or the
// service does not save it. On success `saved` goes out before the dialog closes.
bool TemplateEditorDialog::save() {
  const QString text = editor_->toPlainText().trimmed();
  if (text.isEmpty()) {
    return false;
  }
  if (!services_.whatsapp.saveTemplate(kind_, services_.shopId, text)) {
    return false;
  }
  emit saved();
  accept();
  return true;
}

// setPlainText() emits its cursor signal before it returns, so `replacing_` has to be up around
// the call. The last line then forgets a cursor placed in the former text, whose position means
// nothing in the new one.
void TemplateEditorDialog::replaceText(const QString& text) {
  replacing_ = true;
  editor_->setPlainText(text);
  replacing_ = false;
  cursorPlaced_ = false;
}

// Blankness is judged after filling, so a text of spaces alone also gets the hint, in a fainter
// tone. The label is polished again because the style sheet does not follow a changed `tone` by
// itself.
void TemplateEditorDialog::showPreview() {
  const QString filled = template_editor::preview(editor_->toPlainText());
  const bool empty = filled.trimmed().isEmpty();
  preview_->setText(empty ? l10n::text("message_preview_placeholder") : filled);
  preview_->setProperty("tone", empty ? QStringLiteral("faint") : QStringLiteral("ink"));
  preview_->style()->unpolish(preview_);
  preview_->style()->polish(preview_);
}
