#pragma once

#include <QString>

class SettingsStore;

// The shop's name, address and contact number, cleaned for printed and shared documents.
// Reads only the settings store, where sign-in and the My Shop screen keep them under
// several names, so it works offline.
class ShopService {
 public:
  struct Details {
    // Each word capitalised; "Zoduza Shop" when the shop has no name.
    QString shopName;
    // Empty where other parts of the system stored a "not available" placeholder.
    QString shopAddress;
    QString shopContactNumber;
  };

  static Details fetchShopDetails();
  static Details fetchShopDetails(const SettingsStore& store);

 private:
  static QString capitalisedWords(const QString& text);
};
