#pragma once

#include <QWidget>

#include <vector>

#include "screens/home/home_menu.h"
#include "services/sync/backend_link.h"

class QVariantAnimation;
class SidebarTile;
class LanguageSelectorDropdown;

// What the sidebar shows; the home screen owns all of it and hands it over whole.
struct SidebarState {
  std::vector<MenuEntry> menu{};
  int selected = 0;
  bool collapsed = false;
  QString shopName{};
  QString accountType{};
  // What the latest requests met, shown under the shop's name.
  BackendLink::State link = BackendLink::State::Live;

  bool operator==(const SidebarState&) const = default;
};

// The dark navigation column at the leading edge of the home screen: the shop's brand
// block, the menu in sections, and the footer with support, language and sign-out. It
// keeps no state of its own and reports every action as a signal. Expanded it is 264
// pixels wide, collapsed 84, and the width moves between them over 260 ms. A new state
// that only moves the selection moves the highlight between the tiles; anything else,
// or a new language, builds the column anew.
class AppSidebar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kExpandedWidth = 264;
  static constexpr double kCollapsedWidth = 84;

  explicit AppSidebar(QWidget* parent = nullptr);

  void setState(const SidebarState& state);
  const SidebarState& state() const { return state_; }
  // One tile for each menu position, in order.
  const std::vector<SidebarTile*>& tiles() const { return tiles_; }
  // Null while collapsed.
  LanguageSelectorDropdown* languageSelector() const { return languageSelector_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void itemChosen(int position);
  void collapseToggled();
  void supportRequested();
  void signOutRequested();
  void languageChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* brand(QWidget* parent);
  QWidget* sections(QWidget* parent);
  QWidget* footer(QWidget* parent);
  QWidget* userCard(QWidget* parent, const QString& roleLabel);
  void build();
  bool onlySelectionDiffers(const SidebarState& state) const;
  void animateWidthTo(double natural);

  SidebarState state_;
  // The language the column's texts are in.
  QString language_;
  QWidget* content_ = nullptr;
  std::vector<SidebarTile*> tiles_;
  LanguageSelectorDropdown* languageSelector_ = nullptr;
  double width_ = kExpandedWidth;
  QVariantAnimation* widthAnimation_;
};
