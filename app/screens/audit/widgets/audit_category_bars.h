#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "ui/icons.h"

// A staff member's sales by product category: one bar of a segment per category sold,
// in its colour, over a legend of each category's share. Without category sales a grey
// line says whether there were only order payments and bookings, or nothing at all.
class AuditCategoryBars final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // One category with sales: its word, what it sold, its segment's weight (from 1 to
  // 1000) and its share in whole percent.
  struct Share {
    QString word;
    double value = 0;
    int weight = 0;
    int percent = 0;
  };

  // The category words in the order of the bar and the tables.
  static const QStringList& words();
  static QRgb colorOf(const QString& word);
  static ui::Icon iconOf(const QString& word);
  // The categories of a leaderboard row (its "categories" object) that sold anything,
  // in order; none when they sold nothing in all.
  static QList<Share> shares(const Json& row);

  explicit AuditCategoryBars(const Json& row, QWidget* parent = nullptr);
};
