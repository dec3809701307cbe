#pragma once

#include <optional>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/inventory/lenses/stock/lens_stock_change.h"
#include "screens/inventory/models/lens_model.h"
#include "widgets/app_dialog.h"

class KitButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// The dialog in which the user adds pieces to a lens's stock or removes some, with a live
// preview of the stock after the change. It sends nothing: it answers the change.
class UpdateLensStockDialog final : public QObject {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<StockUpdateResult>> ask(QWidget* parent, LensModel lens);

  UpdateLensStockDialog(QWidget* parent, const LensModel& lens);

  AppDialog* dialog() const { return dialog_; }
  QLineEdit* quantityField() const { return quantity_; }
  QLabel* afterLabel() const { return after_; }
  void setMode(StockChange::Mode mode);
  void _submit();
  const std::optional<StockUpdateResult>& result() const { return result_; }

 private:
  QWidget* body();
  QWidget* _qtyBlock(const QString& caption, QLabel*& value, Qt::Alignment alignment);
  void refresh();

  LensModel lens_;
  LensStockChange change_;
  StockChange::Mode mode_ = StockChange::Mode::Add;
  std::optional<StockUpdateResult> result_;
  QPointer<AppDialog> dialog_;
  QLineEdit* quantity_ = nullptr;
  QHBoxLayout* modeRow_ = nullptr;
  QHBoxLayout* confirmRow_ = nullptr;
  QLabel* arrow_ = nullptr;
  QLabel* after_ = nullptr;
  QLabel* tip_ = nullptr;
};
