#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

// The fields of a form in rows: three to a row from a width of 900, two from 560, one
// below that, never more than `maxColumns`. A field listed in `fullWidth` takes a row of
// its own across the whole width. Fields keep their own height, aligned to the top.
class AppFieldGrid final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QList<QWidget*> children{};
    int maxColumns = 2;  // at least 1
    double spacing = 12;
    QSet<int> fullWidth{};
  };

  explicit AppFieldGrid(const Params& params, QWidget* parent = nullptr);

  // The column count for a natural width.
  static int columns(double width, int maxColumns);
};
