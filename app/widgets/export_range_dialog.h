#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QWidget>

#include <qcoro/qcorotask.h>

class AppDialog;
class KitButton;
class QLabel;

// The question before a register's export: the dates to export (starting from the
// register's own) and whether to go on. Its texts are the same in every language.
class ExportRangeDialog final : public QWidget {
  Q_OBJECT

 public:
  struct Range {
    std::optional<QDate> from;
    std::optional<QDate> to;
  };
  // What the dialog says: its title, the sentence above the question, and what stands
  // between the two dates of the range line.
  struct Texts {
    QString title;
    QString about;
    QString joiner = QStringLiteral("  \u2192  ");
  };

  // The dates confirmed with "Export"; nothing when the user cancelled or closed it.
  static QCoro::Task<std::optional<Range>> ask(QWidget* context, Texts texts, Range range);

  // The dialog over `context`; "Export" puts its dates into `confirmed` before it closes.
  static AppDialog* open(QWidget* context, const Texts& texts, Range range,
                         std::shared_ptr<std::optional<Range>> confirmed);

  ExportRangeDialog(Range range, Texts texts, QWidget* parent = nullptr);

  Range range() const { return range_; }
  KitButton* fromButton() const { return from_; }
  KitButton* toButton() const { return to_; }
  QWidget* rangeLine() const { return rangeLine_; }
  // Sets the dates as the pickers would.
  void setRange(Range range);

 private:
  void render();
  void pickFrom();
  void pickTo();

  Range range_;
  Texts texts_;
  KitButton* from_;
  KitButton* to_;
  QWidget* rangeLine_;
  QLabel* rangeText_;
};
