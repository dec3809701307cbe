#pragma once

#include <QRgb>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;

// A small table: a muted header row, then one row per entry, cells centred and left to
// right in equal widths; odd rows lightly striped, the highlighted row tinted and bold.
class SimpleTable : public QWidget {
  Q_OBJECT

 public:
  SimpleTable(const QStringList& header, const QList<QStringList>& rows, std::optional<int> highlightRow, QRgb color,
              QWidget* parent = nullptr);

  // The text of a data cell as shown.
  QString cell(int row, int column) const;

 private:
  QList<QList<QLabel*>> cells_;
};
