#pragma once

#include <optional>

#include <QPointer>

#include "widgets/app_dialog.h"

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/stock_change.h"
#include "screens/inventory/models/frame_model.h"

class AppPill;
class KitButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// The dialog in which the user adds to a frame's stock or removes from it, with a live
// preview of the stock after the change. It sends nothing: it answers the change.
class UpdateStockDialog final : public QObject {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<StockUpdateResult>> ask(QWidget* parent, FrameModel frame);

  UpdateStockDialog(QWidget* parent, const FrameModel& frame);

  AppDialog* dialog() const { return dialog_; }
  QLineEdit* quantityField() const { return quantity_; }
  void setMode(StockChange::Mode mode);
  // The confirm button's action.
  void _confirm();
  KitButton* confirmButton() const { return confirm_; }
  const std::optional<StockUpdateResult>& result() const { return result_; }

 private:
  QWidget* body();
  QWidget* previewRow();
  void refresh();

  FrameModel frame_;
  StockChange change_;
  StockChange::Mode mode_ = StockChange::Mode::Add;
  std::optional<StockUpdateResult> result_;
  QPointer<AppDialog> dialog_;
  QLineEdit* quantity_ = nullptr;
  QHBoxLayout* modeRow_ = nullptr;
  QHBoxLayout* confirmRow_ = nullptr;
  QLabel* changeText_ = nullptr;
  QLabel* after_ = nullptr;
  QLabel* tip_ = nullptr;
  KitButton* confirm_ = nullptr;
};
