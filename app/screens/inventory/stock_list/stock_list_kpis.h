#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <QtGui/qrgb.h>

#include "ui/icons.h"

class StockKpiCard;

// The row of key figures over an inventory list, four to a row on a wide page.
class StockListKpis final : public QWidget {
  Q_OBJECT

 public:
  struct Card {
    const char* labelKey = nullptr;
    ui::Icon icon{};
    QRgb color{};
    // The line under the figure; a blank one until the list says it when null.
    const char* captionKey = nullptr;
  };

  explicit StockListKpis(const QList<Card>& cards, QWidget* parent = nullptr);

  // The figures, in the cards' order.
  void setFigures(const QStringList& figures);
  void setCaptions(const QStringList& captions);

 private:
  QList<StockKpiCard*> cards_;
};
