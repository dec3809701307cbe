#pragma once

#include <QWidget>
#include <optional>

class CalcScope;
class KitButton;
class QBoxLayout;

// The top of a calculator: its icon on a tile in the category's colour, the title with
// the category pill, the description, and the reset and copy buttons, beside the title
// from 640 pixels of width and under it below that.
class CalcHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonsBesideWidth = 640;

  explicit CalcHeader(CalcScope& scope, QWidget* parent = nullptr);

  // None disables copying.
  void setCopyText(const std::optional<QString>& copyText);
  // Puts the title and the copy text on the clipboard as plain text and says so.
  void copy();
  KitButton* copyButton() const { return copy_; }
  KitButton* resetButton() const { return reset_; }
  bool buttonsBeside() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showInfo();

  CalcScope& scope_;
  std::optional<QString> copyText_;
  QWidget* titleBlock_;
  QWidget* buttons_;
  QBoxLayout* layout_;
  KitButton* reset_;
  KitButton* copy_;
};
