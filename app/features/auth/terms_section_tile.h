#pragma once

#include <QWidget>

#include "ui/icons.h"

class IconLabel;
class QLabel;
class QPushButton;

// One expandable section of the terms: a header with the icon and title in dark red that
// opens and closes the body below it.
class TermsSectionTile final : public QWidget {
  Q_OBJECT

 public:
  explicit TermsSectionTile(ui::Icon icon, QWidget* parent = nullptr);

  // Rich text of a paragraph with line breaks, 1.5 line height and the given direction.
  static QString paragraphHtml(const QString& text, Qt::LayoutDirection direction);

  void setTexts(const QString& title, const QString& body);
  bool isExpanded() const;
  void setExpanded(bool expanded);

  QPushButton* header() const { return header_; }
  QString title() const;
  QString body() const;

 private:
  void showChevron();

  QPushButton* header_;
  QLabel* title_;
  IconLabel* chevron_;
  QWidget* bodyHolder_;
  QLabel* body_;
  QString bodyText_;
};
