#pragma once

#include <QWidget>

#include <nlohmann/json_fwd.hpp>

class CurrencyProvider;

// One of the leaderboard's first three: the staff member's avatar with their place,
// name and bookings, what they collected, their basket, order payments and discount
// rate, and their sales by category. The first place has a gold border and a crown.
class AuditPodiumCard final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // `place` from 0.
  AuditPodiumCard(const Json& row, int place, const CurrencyProvider& currency, QWidget* parent = nullptr);
};
