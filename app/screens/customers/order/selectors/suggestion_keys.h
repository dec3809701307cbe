#pragma once

#include <QObject>

class FloatingDropdown;
class QLineEdit;
class SuggestionList;

// The keys of a search field with suggestions floating under it: Down and Up walk the
// rows (Down opens the list when it is closed and has rows; Up past the first row leaves
// the list for the field again), Enter picks the current row. Enter with no current row
// is the field's own, and typing leaves the rows. Lives as long as the field.
class SuggestionKeys final : public QObject {
  Q_OBJECT

 public:
  SuggestionKeys(QLineEdit* input, SuggestionList* list, FloatingDropdown* dropdown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool step(int by);
  bool pickCurrent();

  QLineEdit* input_;
  SuggestionList* list_;
  FloatingDropdown* dropdown_;
};
