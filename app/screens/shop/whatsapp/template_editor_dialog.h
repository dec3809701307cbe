#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/shop/whatsapp/whatsapp_card_services.h"
#include "services/whatsapp/whatsapp_template_store.h"
#include "ui/card_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Edits one message template: placeholder chips that insert at the cursor, the text,
// a live preview filled with a sample order, "reset_default" and "save_template".
// Closing it any other way than by saving drops the changes.
class TemplateEditorDialog final : public CardDialog {
  Q_OBJECT

 public:
  TemplateEditorDialog(const WhatsAppCardServices& services, WhatsappTemplateStore::Kind kind, const QString& title,
                       QWidget* parent = nullptr);

  QPlainTextEdit* editor() const { return editor_; }
  QLabel* preview() const { return preview_; }
  QList<QPushButton*> chips() const { return chips_; }
  QPushButton* resetButton() const { return reset_; }
  QPushButton* saveButton() const { return save_; }

  // At the cursor or over the selection once the user placed one; else at the end.
  void insertPlaceholder(const QString& placeholder);
  // Stores the trimmed text and closes; a blank text is not saved and the editor stays.
  bool save();

 signals:
  void saved();

 private:
  void showPreview();
  // A text put in whole leaves no cursor of the user's.
  void replaceText(const QString& text);

  WhatsAppCardServices services_;
  WhatsappTemplateStore::Kind kind_;
  QPlainTextEdit* editor_;
  QLabel* preview_;
  QList<QPushButton*> chips_;
  QPushButton* reset_;
  QPushButton* save_;
  bool cursorPlaced_ = false;
  bool replacing_ = false;
};
