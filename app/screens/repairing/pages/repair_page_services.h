#pragma once

#include <functional>

#include <nlohmann/json.hpp>

class ApiService;
class CurrencyProvider;
class QWidget;

// What the repair pages work with, lent by the composition root; each outlives the pages.
struct RepairPageServices {
  ApiService& api;
  CurrencyProvider& currency;
  // The receipt page of a new job, opened over the repairs page with the body sent or
  // kept; none opens nothing.
  std::function<QWidget*(const nlohmann::ordered_json& record)> receiptPage{};
};
