#pragma once

#include <QString>

// The application's store and database for one benchmark program: in the test folders,
// apart from other runs, filled as a busy shop's, and removed when the program ends. Made first in
// main(), before anything opens the store.
class BusyShopFolder {
 public:
  explicit BusyShopFolder(const QString& programName);
  ~BusyShopFolder();

  BusyShopFolder(const BusyShopFolder&) = delete;
  BusyShopFolder& operator=(const BusyShopFolder&) = delete;
};
