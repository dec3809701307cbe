#pragma once

#include <QRgb>
#include <QString>

#include "ui/decorated_frame.h"
#include "ui/icons.h"

class ElidedLabel;
class FitLabel;
class QLabel;

// One key figure of the audit: a white card with a strip of the accent colour along its
// top, a gradient tile with the icon, then the title, the figure (shrunk to fit, never
// wrapped) and a detail line of at most two lines. The texts come translated and written.
class AuditKpiCard final : public DecoratedFrame {
  Q_OBJECT

 public:
  AuditKpiCard(ui::Icon icon, QRgb color, const QString& title, const QString& value, const QString& detail,
               QWidget* parent = nullptr);

  // The figure and its detail after a reload.
  void setFigures(const QString& value, const QString& detail);

  QLabel* titleLabel() const { return title_; }
  FitLabel* valueLabel() const { return value_; }
  ElidedLabel* detailLabel() const { return detail_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_;
  QLabel* title_;
  FitLabel* value_;
  ElidedLabel* detail_;
};
