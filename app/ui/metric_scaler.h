#pragma once

#include <QObject>

class QGraphicsEffect;
class QHeaderView;
class QLayout;
class QWidget;

// Brings along with the zoom the sizes a style sheet cannot reach: layout margins,
// spacing and fixed spacers, the minimum and maximum sizes set in code, drop shadows and
// the row and column sizes of item views. Each is read once, the first time its widget
// is polished (before the style sheet sets sizes of its own), as the natural size, and
// set to that size times the widget's scale whenever the style changes. Sizes set in code
// after a widget is shown are not natural and are left as they are.
class MetricScaler final : public QObject {
  Q_OBJECT

 public:
  static void installOnce();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;

  static void scale(QWidget* widget);
  static void scaleSizeLimits(QWidget* widget, double scale);
  static void captureLayout(QLayout* layout);
  static void scaleLayout(QLayout* layout, double scale);
  static void scaleEffect(QGraphicsEffect* effect, double scale);
  static void scaleHeader(QHeaderView* header, double scale);
};
