#pragma once

#include <QFrame>

class QComboBox;
class QLabel;

// Lets the user switch the interface language at any time. A choice, even of the
// current language, switches the language (Localizer::switchLanguage) and then signals
// changed().
class LanguageSelectorDropdown final : public QFrame {
  Q_OBJECT

 public:
  // fullWidth: fill the available width (sidebar) rather than hug the content.
  explicit LanguageSelectorDropdown(bool fullWidth, QWidget* parent = nullptr);

  QComboBox* list() const { return list_; }

 signals:
  void changed();

 private:
  void choose(int index);
  void showCurrentLanguage();

  QLabel* caption_;
  QComboBox* list_;
};
