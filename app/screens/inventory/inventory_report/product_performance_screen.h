#pragma once

#include <QString>
#include <QWidget>

// The product performance report of a category. The report itself is still to come:
// for now the page shows its title and goes back.
class ProductPerformanceScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit ProductPerformanceScreen(const QString& categoryLabel, QWidget* parent = nullptr);

  // "Frames" gives "frames", "Lenses" "lenses", "Contact Lenses" "contact_lenses",
  // "Products/Accessories" "products", any other label "all".
  static QString categoryKey(const QString& label);
  const QString& category() const { return category_; }

 signals:
  void backRequested();

 private:
  QString category_;
};
