#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QWidget>

class AppDialog;
class KitButton;
class QLabel;

// The question before an export: the creation dates to export (starting from the
// register's own, changed here for this export alone) and whether to go on. Its texts
// are the same in every language.
class ExportDialog final : public QWidget {
  Q_OBJECT

 public:
  struct Range {
    std::optional<QDate> from;
    std::optional<QDate> to;
  };

  // The dialog over `context`; "Export" puts its dates into `confirmed` before it closes.
  static AppDialog* open(QWidget* context, Range range, std::shared_ptr<std::optional<Range>> confirmed);

  ExportDialog(Range range, QWidget* parent = nullptr);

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
  KitButton* from_;
  KitButton* to_;
  QWidget* rangeLine_;
  QLabel* rangeText_;
};
