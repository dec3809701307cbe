#pragma once

#include "ui/decorated_frame.h"

#include "screens/vendors/ledger/ledger_balance.h"
#include "ui/icons.h"

class ElidedLabel;
class FitLabel;
class Pill;
class QLabel;
class QVBoxLayout;

// The vendor at the top of its ledger: the initials on a gradient square, the name, the
// phone number and address, and on the end side the balance with its status.
class LedgerIdentityCard final : public DecoratedFrame {
  Q_OBJECT

 public:
  struct Params {
    QString initials{};
    QString name{};
    QString phone{};
    QString address{};
  };

  explicit LedgerIdentityCard(const Params& params, QWidget* parent = nullptr);

  // `money` is the balance as written; its colour and pill follow `status`.
  void showBalance(const QString& money, LedgerBalance::Status status);

  ElidedLabel* nameLabel() const { return name_; }
  FitLabel* balanceLabel() const { return balance_; }
  Pill* statusPill() const { return status_; }

 private:
  QWidget* meta(ui::Icon icon, const QString& text, int maxWidth);

  ElidedLabel* name_;
  FitLabel* balance_;
  QVBoxLayout* balanceColumn_;
  Pill* status_ = nullptr;
  LedgerBalance::Status shownStatus_ = LedgerBalance::Status::Clear;
};
