/*
 * Keeps the choice made while entering a cash movement: a fixed table of kinds, the part of it
 * this person may use, and the kind and category chosen now. The choice changes only through
 * selectKind and selectCategory, which ignore codes they cannot find, so the category is one of
 * the kind's own. movement() then packs the choice with an amount and note into the record to be
 * sent.
 */
#include "screens/sales/till/cash_movement_model.h"

#include "screens/sales/pos_ui.h"
#include "services/pos/pos_failure.h"
#include "services/pos/pos_session.h"

// The start kind comes from the unfiltered table, so its first row must be open to everyone, as
// petty_expense is. category_ reads kind_, which is declared, and so initialized, before it.
CashMovementModel::CashMovementModel(const PosSession& session)
    : isOwner_(session.isOwner()), maxCashOut_(session.maxCashOut()), kind_(allKinds().first()),
      category_(kind_.categories.first()) {}

const QList<CashMovementKind>& CashMovementModel::allKinds() {
  // Each row needs at least one category, because the first is taken without a check whenever the
  // kind is chosen.
  static const QList<CashMovementKind> kinds{
      {QStringLiteral("petty_expense"), 0xFFD97706, false, false,
       {QStringLiteral("tea_refreshments"), QStringLiteral("supplies"), QStringLiteral("cleaning"),
        QStringLiteral("transport"), QStringLiteral("stationery"), QStringLiteral("repairs"),
        QStringLiteral("utilities"), QStringLiteral("other")}},
      {QStringLiteral("pay_in"), 0xFF059669, false, true,
       {QStringLiteral("float_topup"), QStringLiteral("owner_injection"), QStringLiteral("other")}},
      {QStringLiteral("pay_out"), 0xFFDC2626, false, false,
       {QStringLiteral("vendor_payment"), QStringLiteral("salary_advance"), QStringLiteral("other")}},
      {QStringLiteral("safe_drop"), 0xFF7C3AED, false, false, {QStringLiteral("safe_drop")}},
      {QStringLiteral("owner_draw"), 0xFF1E3A8A, true, false, {QStringLiteral("owner_draw")}},
  };
  return kinds;
}

QList<CashMovementKind> CashMovementModel::kinds() const {
  QList<CashMovementKind> offered;
  for (const CashMovementKind& kind : allKinds()) {
    // Someone who is not an owner gets four of the five kinds, without owner_draw.
    if (isOwner_ || !kind.ownerOnly) {
      offered.append(kind);
    }
  }
  return offered;
}

void CashMovementModel::selectKind(const QString& code) {
  // Searching the filtered kinds keeps owner_draw from being selected by code for anyone but an
  // owner.
  for (const CashMovementKind& kind : kinds()) {
    if (kind.code == code) {
      kind_ = kind;
      category_ = kind.categories.first();
      return;
    }
  }
}

void CashMovementModel::selectCategory(const QString& code) {
  if (kind_.categories.contains(code)) {
    category_ = code;
  }
}

std::optional<double> CashMovementModel::limitHint() const {
  return kind_.bringsCashIn ? std::nullopt : maxCashOut_;
}

std::optional<qint64> CashMovementModel::amountOf(const QString& text) {
  const std::optional<qint64> amount = PosUi::parsePaisa(text);
  // Zero parses as a number but is refused here; 1 is the smallest amount that passes.
  return amount && *amount >= 1 ? amount : std::nullopt;
}

CashMovement CashMovementModel::movement(qint64 amount, const QString& note, std::optional<OverrideResult> approval) const {
  return {amount, kind_.code, category_, note, std::move(approval)};
}

bool CashMovementModel::asksApproval(const PosFailure& failure) {
  return failure.code() == QLatin1String("cash_out_above_limit") ||
         failure.code() == QLatin1String("cash_out_not_permitted");
}
