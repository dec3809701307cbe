#pragma once

#include <QWidget>

// A page whose screen is not there yet: its title, and a way back when it was opened on
// top of another page.
class PlaceholderPage final : public QWidget {
  Q_OBJECT

 public:
  enum class Back { None, ToPreviousPage };

  PlaceholderPage(const QString& titleKey, Back back, QWidget* parent = nullptr);

  const QString& titleKey() const { return titleKey_; }

 private:
  QString titleKey_;
};
