#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/stock_change.h"
#include "widgets/app_dialog.h"

class KitButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class StockChangePreview;

// What tells one kind of item's stock dialog from another's.
struct StockChangeSetup {
  QString subtitle;
  // The stock before the change.
  qint64 current = 0;
  // The names the dialog, its quantity field and its confirm button are found by.
  QString dialogName;
  QString quantityName;
  QString confirmName;
  double maxWidth = 480;
  // The mode not chosen is grey rather than in its own colour.
  bool greyIdleMode = false;
};

// The dialog in which the user adds to an item's stock or removes from it, with a live
// preview of the stock after the change. It sends nothing: it answers the signed change.
class StockChangeDialog : public QObject {
  Q_OBJECT

 public:
  StockChangeDialog(QWidget* parent, StockChangeSetup setup, StockChangePreview* preview);

  AppDialog* dialog() const { return dialog_; }
  QLineEdit* quantityField() const { return quantity_; }
  KitButton* confirmButton() const { return confirm_; }
  void setMode(StockChange::Mode mode);
  // The confirm button's action: answers the change, or keeps the dialog open with the
  // reason it cannot.
  void confirm();
  // +N added, -N removed; nothing until confirmed.
  const std::optional<qint64>& change() const { return change_; }

  // The change as an item's own result type, which holds the signed change alone.
  template <class Result>
  static std::optional<Result> as(const std::optional<qint64>& change) {
    return change ? std::optional<Result>(Result{*change}) : std::nullopt;
  }

  // Shows `asking` and answers its change, or nothing when it was cancelled.
  template <class Result>
  static QCoro::Task<std::optional<Result>> answer(StockChangeDialog* asking) {
    QCoro::Task<std::optional<qint64>> running = run(asking);
    const std::optional<qint64> change = co_await std::move(running);
    co_return as<Result>(change);
  }

 private:
  static QCoro::Task<std::optional<qint64>> run(StockChangeDialog* asking);
  QWidget* body(StockChangePreview* preview);
  void refresh();

  StockChangeSetup setup_;
  StockChange rules_;
  StockChange::Mode mode_ = StockChange::Mode::Add;
  std::optional<qint64> change_;
  QPointer<AppDialog> dialog_;
  StockChangePreview* preview_ = nullptr;
  QLineEdit* quantity_ = nullptr;
  QHBoxLayout* modeRow_ = nullptr;
  QHBoxLayout* confirmRow_ = nullptr;
  QLabel* tip_ = nullptr;
  KitButton* confirm_ = nullptr;
};
