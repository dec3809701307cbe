#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "screens/home/home_menu.h"
#include "screens/home/home_services.h"

class AppSidebar;
class QStackedWidget;

// The shell a signed-in user works in: the sidebar with the pages the account may open,
// and one page at a time beside it. A page switch waits a moment behind a spinner and
// then builds the page anew; collapsing the sidebar leaves the page as it is.
class HomeScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSwitchPauseMs = 150;
  static constexpr const char* kDefaultShopName = "Zelvano Zoduza";

  // `role` is the session's, kept for whoever asks; the stored account type decides
  // the menu.
  HomeScreen(HomeServices services, QString shopName, QString role, QWidget* parent = nullptr);
  ~HomeScreen() override;

  const QString& shopName() const { return shopName_; }
  const QString& role() const { return role_; }
  const std::vector<MenuEntry>& menu() const { return menu_; }
  int selectedPosition() const { return selected_; }
  bool isSwitching() const { return switching_; }
  bool isSidebarCollapsed() const { return collapsed_; }
  // The page shown now; null while a switch waits.
  QWidget* currentPage() const { return page_; }
  AppSidebar* sidebar() const { return sidebar_; }

  // Switches to the menu position, after the pause; the selected position does nothing.
  void onMenuTapped(int position);
  // Shows the menu position at once: the page built anew and the sidebar's selection
  // moved. A page switch does this after its pause.
  void showPosition(int position);
  // Switches to the page with that menu id when the menu has one.
  void navigateTo(int id);
  void toggleSidebar();
  // Asks to confirm, then logs out.
  void showLogoutDialog();
  void openSupport();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void loadUserRoleAndMenu();
  void showSidebar();
  void showPage();
  QWidget* buildScreen(int id);
  int currentId() const;

  HomeServices services_;
  QString shopName_;
  QString role_;
  QString inputShopName_;
  QString accountType_ = QStringLiteral("owner");
  std::vector<MenuEntry> menu_;
  int selected_ = 0;
  bool collapsed_ = false;
  bool switching_ = false;
  bool firstFrameSeen_ = false;
  AppSidebar* sidebar_;
  QStackedWidget* pageArea_;
  QWidget* spinner_;
  QPointer<QWidget> page_;
};
