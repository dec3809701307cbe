#pragma once

#include <array>
#include <optional>

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include "screens/sales/till/override_result.h"

class PosFailure;
struct PosSession;

// A kind of cash movement: its code (what is sent), its accent, who may record it, which
// way the cash goes and its categories, the first being the default.
struct CashMovementKind {
  QString code;
  QRgb accent;
  bool ownerOnly;
  bool bringsCashIn;
  QStringList categories;
};

// A cash movement as the dialog hands it on to be recorded.
struct CashMovement {
  qint64 amount = 0;  // minor units
  QString kind;
  QString category;
  QString note;  // as typed
  // The approval a manager gave for a cash-out the policy refused.
  std::optional<OverrideResult> approval{};
};

// The rules of the cash movement dialog: which kinds the person may record, the category
// that follows the kind, the cash-out limit it reminds of, and the amount it accepts.
class CashMovementModel {
 public:
  static constexpr std::array<int, 5> kQuickAmounts{100, 250, 500, 1000, 2000};
  static constexpr int kMaxNoteLength = 200;

  explicit CashMovementModel(const PosSession& session);

  // The kinds offered to this person, in their order: an owner's draw only to an owner.
  QList<CashMovementKind> kinds() const;
  const CashMovementKind& kind() const { return kind_; }
  const QString& category() const { return category_; }
  // A kind not offered changes nothing; another kind brings its first category.
  void selectKind(const QString& code);
  // A category not of the kind changes nothing.
  void selectCategory(const QString& code);
  bool showsCategories() const { return kind_.categories.size() > 1; }
  // The cash-out limit to remind of (currency units): a limited person's, for a kind that
  // takes cash out.
  std::optional<double> limitHint() const;

  // At least one minor unit; nothing for anything else ("pos_err_amount_invalid").
  static std::optional<qint64> amountOf(const QString& text);
  CashMovement movement(qint64 amount, const QString& note, std::optional<OverrideResult> approval = {}) const;
  // Whether a refusal asks for a manager's approval rather than an error message.
  static bool asksApproval(const PosFailure& failure);

 private:
  static const QList<CashMovementKind>& allKinds();

  bool isOwner_;
  std::optional<double> maxCashOut_;
  CashMovementKind kind_;
  QString category_;
};
