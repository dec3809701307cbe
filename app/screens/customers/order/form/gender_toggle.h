#pragma once

#include <functional>

#include <QWidget>

class QPushButton;

// Two equal options side by side, "Male" and "Female", the one given drawn selected.
class GenderToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit GenderToggle(std::function<void(const QString& gender)> onChosen, QWidget* parent = nullptr);

  void show(const QString& gender);

 private:
  QPushButton* male_;
  QPushButton* female_;
};
