#pragma once

#include <memory>
#include <optional>

#include <QWidget>

#include "screens/shop/my_shop_services.h"
#include "screens/shop/shop_profile_store.h"

class MyShopTabs;
class QStackedWidget;
class ShopProfileTab;
class StockHeaderButton;

// The shop's profile and settings, page 6 of the home shell: the profile (read-only
// until "edit details"), the WhatsApp gateway and the tax card, drawn a size larger
// than the rest of the application. It loads when it is made; the home shell makes a
// new one whenever it shows the page.
class MyShopScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kBodyScale = 1.2;
  static constexpr int kMaxContentWidth = 1720;

  explicit MyShopScreen(MyShopServices services, QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  bool isEditing() const { return editing_; }
  MyShopTabs* tabs() const { return tabs_; }
  // Null before the profile tab is built.
  ShopProfileTab* profileTab() const;
  StockHeaderButton* editButton() const { return edit_; }

  // Reads the profile again, as the page does when it starts and on "discard".
  void load();
  void saveProfile();
  void pickLogo();
  void showPasswordReset();
  void setEditing(bool editing);

 signals:
  void loaded();
  void profileSaved();

 private:
  QWidget* buildTab(int tab);
  QWidget* buildBody();
  void refreshHeader();
  void rebuildProfile();
  void showProfile(const std::optional<ShopProfileStore::Loaded>& profile);
  void tellSaved(const ShopProfileStore::Saved& saved);
  QString logoShopId() const;
  QString logoFile() const;

  MyShopServices services_;
  std::shared_ptr<ShopProfileStore> store_;
  ShopProfile::Values values_;
  QString receiptTemplate_;
  bool loading_ = true;
  bool editing_ = false;
  StockHeaderButton* edit_;
  QStackedWidget* body_;
  MyShopTabs* tabs_ = nullptr;
};
