#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "services/pos/shift_state.h"

class FadingStack;
class KitButton;
class QLabel;
class StaffPosLockedCard;

// A staff member's till counter on the sales page. The shift banner it hosts is its only
// source of the till state: with no open shift at this terminal the counter is locked
// and shows how to start the day; with one it shows the sale form, kept open for one sale
// after the other. The view keeps no timer and loads nothing itself; it follows the
// banner's reports.
class StaffPosView final : public QWidget {
  Q_OBJECT

 public:
  // What the view asks of the banner as it is made: a report of every state the banner
  // loads, and of a load that failed.
  struct BannerReports {
    std::function<void(const ShiftState&)> onState;
    std::function<void()> onError;
  };
  // The hosted banner and the operations the view runs through it. Each operation does
  // nothing while the banner has no state or is gone.
  struct Banner {
    QWidget* widget = nullptr;
    std::function<void()> open;
    std::function<void()> movement;
    // A local reload, without asking the server.
    std::function<void()> reload;
  };
  using BannerFactory = std::function<Banner(BannerReports)>;
  // A fresh, empty sale form that resets itself after each save and then runs `onSaved`.
  using SaleFormFactory = std::function<QWidget*(std::function<void()> onSaved)>;

  StaffPosView(const BannerFactory& makeBanner, SaleFormFactory makeSaleForm, QWidget* parent = nullptr);

  bool isOpenForSale() const;
  bool isLocked() const;
  // None until a shift is open.
  QWidget* saleForm() const { return form_; }
  KitButton* expenseButton() const { return expense_; }
  StaffPosLockedCard* lockedCard() const { return locked_; }

 private:
  QWidget* buildHeader();
  void onState(const ShiftState& state);
  void onError();
  // Puts the body and the header in line with the last report.
  void showState();
  void replaceSaleForm();
  void dropSaleForm();

  Banner banner_;
  SaleFormFactory makeSaleForm_;
  std::optional<ShiftState> state_;
  bool error_ = false;

  QLabel* subtitle_ = nullptr;
  KitButton* expense_ = nullptr;
  FadingStack* body_ = nullptr;
  QWidget* spinner_ = nullptr;
  QWidget* nothing_ = nullptr;
  StaffPosLockedCard* locked_ = nullptr;
  QPointer<QWidget> form_;
};
