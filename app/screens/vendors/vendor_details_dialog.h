#pragma once

#include <nlohmann/json_fwd.hpp>

class AppDialog;
class CurrencyProvider;
class QWidget;

// A vendor at a glance: its avatar, name and whether the shop owes it, then its phone
// number, address and balance.
class VendorDetailsDialog {
 public:
  // Opens the dialog over `context`; it deletes itself once closed.
  static AppDialog* show(QWidget* context, const CurrencyProvider* currency, const nlohmann::ordered_json& vendor);
};
