#pragma once

#include <QWidget>

class QVBoxLayout;
class ShiftCloseModel;

// The drawer reconciliation of the shift close: what the drawer should hold and why, the
// count against it with the status of the variance, and the shift's payments. Under a
// blind count nothing derived from the expected cash shows until the count is locked.
class ShiftReconCard final : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kMasked = QStringLiteral("• • • •");

  ShiftReconCard(const ShiftCloseModel& model, QString currency, QWidget* parent = nullptr);

  // Built again from the model.
  void refresh();

 private:
  QWidget* drawerCard() const;
  QWidget* statusCard() const;
  QWidget* paymentsCard() const;
  QString money(qint64 minorUnits) const;

  const ShiftCloseModel& model_;
  QString currency_;
  QVBoxLayout* layout_;
  QWidget* shown_ = nullptr;
};
