#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

#include "ui/icons.h"

class AppSearchField;
class QBoxLayout;
class QLabel;
class QToolButton;
class KitButton;

// The filter bar of the lens list: the search, the brand and type pills, a refresh and
// the number of lines found. It keeps no state: the list gives it what to show and
// answers its actions.
class LensFiltersBar final : public QWidget {
  Q_OBJECT

 public:
  // Below this width the pills and the count wrap under the search.
  static constexpr int kOneRowWidth = 860;

  struct Actions {
    std::function<void(const QString& type)> typeChosen{};
    std::function<void(const QString& brand)> brandChosen{};
    std::function<void()> refresh{};
    std::function<void(const QString& text)> searchChanged{};
  };

  struct Shown {
    QString type{};
    QString brand{};
    QStringList typeOptions{};
    QStringList brandOptions{};
    qint64 total = 0;
  };

  explicit LensFiltersBar(Actions actions, QWidget* parent = nullptr);

  void setShown(const Shown& shown);

  AppSearchField* searchField() const { return search_; }
  QToolButton* brandPill() const { return brand_; }
  QToolButton* typePill() const { return type_; }
  QLabel* countLabel() const { return count_; }
  bool inOneRow() const { return oneRow_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* pill(const QString& objectName, ui::Icon icon);
  void showPill(QToolButton* pill, const QStringList& options, const QString& chosen, const char* labelKey,
                const std::function<void(const QString&)>& chosenAction);
  void arrange(bool oneRow);

  Actions actions_;
  AppSearchField* search_;
  QToolButton* brand_;
  QToolButton* type_;
  KitButton* refresh_;
  QLabel* count_;
  QBoxLayout* firstLine_ = nullptr;
  QBoxLayout* secondLine_ = nullptr;
  bool oneRow_ = true;
};
