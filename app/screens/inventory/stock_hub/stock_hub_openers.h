#pragma once

#include <functional>

#include <QString>

class QWidget;

// What the stock hub opens, each pushing its page over the navigator of the widget it is
// given. An opener left empty leaves its button disabled.
struct StockHubOpeners {
  using Opener = std::function<void(QWidget* context)>;

  Opener frameList{};
  Opener addFrame{};
  Opener lensList{};
  Opener addLens{};
  Opener contactLensList{};
  Opener addContactLens{};
  Opener productList{};
  Opener addProduct{};
  Opener vendorList{};
  Opener addVendor{};
  Opener financialReport{};
  // The product performance report of all categories.
  Opener performanceReport{};

  // The list of a category key; any key but the first three opens the products.
  const Opener& listOf(const QString& category) const {
    if (category == QLatin1String("frames")) {
      return frameList;
    }
    if (category == QLatin1String("lenses")) {
      return lensList;
    }
    return category == QLatin1String("contact_lenses") ? contactLensList : productList;
  }
};
