#pragma once

#include <QWidget>

class HelpStepBadge;
class QLabel;

// One step of a topic: its number in a round badge and, beside it, a bordered white
// card with the step's title and, below, its description.
class HelpStepCard final : public QWidget {
  Q_OBJECT

 public:
  HelpStepCard(int number, const QString& title, const QString& description, QWidget* parent = nullptr);

  HelpStepBadge* badge() const { return badge_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* descriptionLabel() const { return description_; }

 private:
  HelpStepBadge* badge_;
  QLabel* title_;
  QLabel* description_;
};
