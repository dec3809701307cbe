#pragma once

#include <QWidget>

class QLabel;

// The dimmed layer over the lens form after a save: a card with a check mark, the
// message and "ok", which only hides it.
class LensSuccessOverlay final : public QWidget {
  Q_OBJECT

 public:
  explicit LensSuccessOverlay(QWidget* parent);

  void showWith(const QString& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* message_;
};
