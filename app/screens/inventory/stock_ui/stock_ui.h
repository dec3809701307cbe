#pragma once

#include <optional>

#include <QString>

#include "ui/card_look.h"

class CurrencyProvider;

// How the management screens write quantities, money and percentages, with fixed
// English (United States) separators whatever the language or the machine, and the
// card and category texts they share. An absent number is written "—".
class StockUi {
 public:
  // White, a hairline border, corners `radius`, one soft shadow.
  static CardLook card(double radius = 16);

  // Grouped by thousands, at most two decimals: "1,234.57", "2".
  static QString qty(std::optional<double> number);
  // A stock figure with the signed change of it that still waits in the outbox:
  // "10 (+5 pending)".
  static QString withHeld(const QString& figure, qint64 held);
  // The shop's symbol, a blank and the whole amount: "₨ 1,235".
  static QString money(const CurrencyProvider* provider, std::optional<double> number);
  // The same with a symbol read before, for a text built from one reading of it.
  static QString money(const QString& symbol, std::optional<double> number);
  // One decimal and "%": "12.3%".
  static QString pct(std::optional<double> number);
  // The symbol of the provider the screen was given, read once; "Rs" without one.
  static QString currency(const CurrencyProvider* provider);
  // The translated name of a category key; any other key is "products and accessories".
  static QString catLabel(const QString& category);
};
