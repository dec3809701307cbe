#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QWidget>


class KitButton;
class QAbstractButton;

// One end of the register's date range: a caption over the day ("5 Mar 2025") or "any",
// a tap that opens the date picker, and while a day is set a small button that clears it.
class DateButton final : public QWidget {
  Q_OBJECT

 public:
  DateButton(const QString& captionKey, std::function<void(std::optional<QDate>)> onChanged,
             QWidget* parent = nullptr);

  void setDate(const std::optional<QDate>& date);
  QString dateText() const;
  QAbstractButton* button() const { return button_; }
  KitButton* clearButton() const { return clear_; }

 private:
  std::function<void(std::optional<QDate>)> onChanged_;
  std::optional<QDate> date_;
  QString caption_;
  QAbstractButton* button_;
  KitButton* clear_;
};
