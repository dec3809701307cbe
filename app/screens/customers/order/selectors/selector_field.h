#pragma once

#include <QWidget>

#include "screens/customers/order/selectors/suggestion_list.h"
#include "ui/field_decoration.h"

class BusySpinner;
class FloatingDropdown;
class PickerListModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The field of a frame or lens picker: a search entry with a clear button, and under it
// a floating list of rows, a loading mark, or the text that nothing was found. It only
// shows and reports; its picker decides what the list holds. Down and Up walk the rows
// and Enter picks the current one; Enter without one is the picker's custom entry.
class SelectorField final : public QWidget, public SuggestionList {
  Q_OBJECT

 public:
  struct Texts {
    QString clearTooltip;
    QString emptyText;
  };

  SelectorField(FieldDecoration decoration, Texts texts, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QPushButton* clearButton() const { return clear_; }
  PickerListModel* rows() const { return rows_; }
  QListView* list() const { return list_; }
  FloatingDropdown* dropdown() const { return dropdown_; }

  // The text as a choice or the picker set it: no text selected, nothing reported; the
  // list closes.
  void setText(const QString& text);
  // What the list shows now: the loading mark, the rows, or the empty text.
  void showList(bool loading, bool clearShown);
  void openList();

  int suggestionCount() const override;
  int currentSuggestion() const override;
  void setCurrentSuggestion(int row) override;
  void pickSuggestion(int row) override;

 signals:
  void edited(const QString& text);
  void entered();
  void picked(int row);
  void cleared();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* input_;
  QPushButton* clear_;
  PickerListModel* rows_;
  QListView* list_;
  QLabel* empty_;
  BusySpinner* spinner_;
  FloatingDropdown* dropdown_ = nullptr;
};
