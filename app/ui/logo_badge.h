#pragma once

#include <QPixmap>
#include <QWidget>

// The application's picture on a white disc with a thin ring in the application's red,
// drawn at whatever size the style sheet gives it.
class LogoBadge final : public QWidget {
  Q_OBJECT

 public:
  explicit LogoBadge(const QString& image, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
};
