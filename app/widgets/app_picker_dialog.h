#pragma once

#include <functional>

#include <QDate>
#include <QString>

class KitButton;
class QWidget;

// The small dialogs that pick one value: "cancel" and "ok" around a picker. "ok" (also
// Enter) hands the value on and closes; cancelling (also Escape) closes without a word.
// Each is deleted once closed, and hands nothing on once `context` is gone.
class AppPickerDialog {
 public:
  struct DateParams {
    QDate first;
    QDate last;
    QDate preselected;
    QString title;
    QString help{};
  };

  // Any picker `body` over `context`, at most `maxWidth` wide; answers the "ok" button,
  // for pickers that also pick on their own gesture.
  static KitButton* open(QWidget* context, const QString& title, QWidget* body, std::function<void()> onPicked,
                         double maxWidth = 420);

  // A month calendar between `first` and `last`, on `preselected`, with an optional help
  // text above it; a double click (or Enter) on a day picks it too.
  static void pickDate(QWidget* context, const DateParams& params, std::function<void(QDate)> onPicked);
};
