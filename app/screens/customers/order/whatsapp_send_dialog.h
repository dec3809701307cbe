#pragma once

#include <functional>

#include <QPointer>
#include <QString>

class AppDialog;
class KitButton;
class QWidget;

// "Send WhatsApp Message?": asks whether to open a chat with the order confirmation
// after a save. Only its two actions close it, so a click beside it cannot lose the
// choice; either way the receipt page follows.
class WhatsappSendDialog {
 public:
  enum class Choice { Skip, Send };

  // The dialog for `number` (international digits); it is deleted once closed, after
  // `onChoice` has run.
  static AppDialog* create(const QString& number, std::function<void(Choice)> onChoice, QWidget* parent);

  static QString title();
  static QString skipLabel();
  static QString sendLabel();
};
