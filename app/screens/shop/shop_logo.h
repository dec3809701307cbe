#pragma once

#include <QString>

// The shop's logo file, which this page writes and the dashboard and receipts show. Its
// name is built from the shop id with everything but letters, digits, "-" and "_"
// dropped, so no id can lead it out of the application's data folder. Only pictures Qt
// can decode are taken; they are scaled down to at most kMaxSide pixels a side, stored
// as PNG, and replace the old file in one step.
class ShopLogo {
 public:
  static constexpr int kMaxSide = 512;

  enum class Stored { Saved, NoShop, NotAnImage, WriteFailed };

  // Empty when the id keeps no character.
  static QString path(const QString& shopId);
  static Stored store(const QString& pictureFile, const QString& shopId);

  // The id as it goes into the file name.
  static QString sanitisedId(const QString& shopId);
};
