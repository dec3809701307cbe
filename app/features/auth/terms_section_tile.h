#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One expandable section of the terms: a header with the icon and title in dark red that
// opens and closes the body below it.
class TermsSectionTile final : public QWidget {
  Q_OBJECT

 public:
  explicit TermsSectionTile(char32_t icon, QWidget* parent = nullptr);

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
  QLabel* chevron_;
  QWidget* bodyHolder_;
  QLabel* body_;
  QString bodyText_;
};
