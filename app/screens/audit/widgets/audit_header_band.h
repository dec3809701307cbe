#pragma once

#include <QWidget>

// The audit's header: its content on a navy gradient with a faint pair of glasses,
// then a row that sits over the band's lower edge, the band ending at the row's middle.
class AuditHeaderBand final : public QWidget {
  Q_OBJECT

 public:
  AuditHeaderBand(QWidget* content, QWidget* overlapping, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* overlapping_;
};
