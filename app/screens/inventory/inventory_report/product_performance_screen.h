#pragma once

#include <QString>
#include <QWidget>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/inventory_report/product_performance_model.h"

class ElidedLabel;
class KitButton;
class PerfFilters;
class PerfItemTable;
class QProgressBar;
class QVBoxLayout;

// The product performance report of a period: what the shop sold item by item, with its
// key figures, trend and categories, a sortable paged table and its CSV export. Opened
// with a category label ("Lenses", "All Categories"), which picks the first category.
class ProductPerformanceScreen final : public QWidget {
  Q_OBJECT

 public:
  ProductPerformanceScreen(const QString& categoryLabel, FrameServices services,
                           ProductPerformanceModel::Clock clock = &QDateTime::currentDateTime,
                           QWidget* parent = nullptr);

  ProductPerformanceModel* model() const { return model_; }
  const QString& category() const { return model_->category(); }
  PerfFilters* filters() const { return filters_; }
  PerfItemTable* itemTable() const { return table_; }

  // The custom range: a first day, then a last day, in the date picker.
  void _pickCustom();
  // Writes the table's rows, all pages, in their order, where the user chooses.
  void _exportCsv();

 signals:
  void backRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void rebuildFigures();
  QWidget* buildPanels();

  FrameServices services_;
  ProductPerformanceModel* model_;
  ElidedLabel* subtitle_ = nullptr;
  KitButton* refresh_ = nullptr;
  QProgressBar* progress_ = nullptr;
  PerfFilters* filters_ = nullptr;
  QWidget* failedBanner_ = nullptr;
  QWidget* basicBanner_ = nullptr;
  QWidget* spinner_ = nullptr;
  QWidget* figures_ = nullptr;
  QVBoxLayout* figuresLayout_ = nullptr;
  PerfItemTable* table_ = nullptr;
  QWidget* note_ = nullptr;
  // Whether the panels stood side by side when they were last built.
  bool panelsSideBySide_ = false;
  // What the figures were last built from; a keystroke that leaves it alone keeps them.
  struct FiguresSource {
    quint64 data = 0;
    QString category;
    std::size_t rows = 0;
    QString language;
    bool operator==(const FiguresSource&) const = default;
  };
  std::optional<FiguresSource> figuresSource_;
};
