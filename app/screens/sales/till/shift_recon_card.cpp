/*
 * Builds the reconciliation anew from the close model on each refresh() instead of updating labels
 * in place. The drawer, status and payments cards are made from the same model state and stacked
 * in one widget, which replaces the one before. That widget remembers as a property whether the
 * count was revealed, and the next build compares it with the model to decide on a fade. The model
 * is held by reference and not listened to: it must outlive the card, and whoever changes it has
 * to call refresh().
 */
#include "screens/sales/till/shift_recon_card.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/till/shift_close_model.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/tints.h"

namespace {

constexpr int kRevealMs = 200;

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", QStringLiteral("divider"));
  return line;
}

// The children come without a parent; adding them to the layout hands them to the box, so deleting
// the box deletes them all.
QWidget* column(const QList<QWidget*>& children) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  for (QWidget* child : children) {
    layout->addWidget(child);
  }
  return box;
}

}  // namespace

ShiftReconCard::ShiftReconCard(const ShiftCloseModel& model, QString currency, QWidget* parent)
    : QWidget(parent), model_(model), currency_(std::move(currency)), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  refresh();
}

QString ShiftReconCard::money(qint64 minorUnits) const { return PosUi::money(currency_, minorUnits); }

void ShiftReconCard::refresh() {
  // Read before the old stack is deleted. With no stack yet it counts as revealed, so a card first
  // built on a revealed model appears without a fade.
  const bool wasRevealed = shown_ == nullptr || shown_->property("revealed").toBool();
  // Nothing in the card takes input, so the old one goes at once.
  delete shown_;
  QWidget* status = statusCard();
  shown_ = column({drawerCard(), status, paymentsCard()});
  // Kept for the next refresh(): a later build on a model that is still revealed finds true here
  // and does not fade again.
  shown_->setProperty("revealed", model_.revealed());
  layout_->addWidget(shown_);
  // At once rather than at the next turn of the event loop, which may paint the card empty.
  shown_->show();
  if (model_.revealed() && !wasRevealed) {
    // The status fades in where the blind hint stood.
    auto* fade = new QGraphicsOpacityEffect(status);
    status->setGraphicsEffect(fade);
    // The status widget owns both the effect and the animation, so a refresh() in the middle of a
    // fade deletes them along with the old stack. The new status then shows at full strength.
    auto* animation = new QPropertyAnimation(fade, "opacity", status);
    animation->setDuration(kRevealMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Setting no effect deletes the fade, and the card is painted directly again.
    connect(animation, &QPropertyAnimation::finished, status, [status] { status->setGraphicsEffect(nullptr); });
    animation->start();
  }
}

// Opening float, collected cash and petty expenses have a row even at zero; pay-ins and the three
// other ways out get one only when there is an amount. The plus and minus are text in front of the
// amount, not part of the number.
QWidget* ShiftReconCard::drawerCard() const {
  const ShiftSummary& summary = model_.summary();
  QList<QWidget*> rows{PosUi::sectionTitle(l10n::text("pos_section_drawer"), ui::Icon::Inbox),
                       PosUi::summaryRow(l10n::text("pos_opening_float"), money(summary.openingFloat)),
                       PosUi::summaryRow(l10n::text("pos_cash_collected"), QStringLiteral("+ ") + money(summary.cash))};
  if (summary.payIn != 0) {
    rows << PosUi::summaryRow(l10n::text("pos_kind_pay_in"), QStringLiteral("+ ") + money(summary.payIn));
  }
  rows << PosUi::summaryRow(l10n::text("pos_petty_expenses"), QStringLiteral("- ") + money(summary.pettyExpense));
  const std::pair<const char*, qint64> outs[]{{"pos_kind_pay_out", summary.payOut},
                                              {"pos_kind_safe_drop", summary.safeDrop},
                                              {"pos_kind_owner_draw", summary.ownerDraw}};
  for (const auto& [key, amount] : outs) {
    if (amount != 0) {
      rows << PosUi::summaryRow(l10n::text(key), QStringLiteral("- ") + money(amount));
    }
  }
  rows << divider();
  // Under a blind count the row keeps its place and object name and only its value is masked. The
  // counted cash below is the user's own entry and is shown either way.
  auto* expected = PosUi::summaryRow(l10n::text("pos_expected_cash"),
                                     model_.revealed() ? money(model_.expectedCash()) : kMasked, {.bold = true});
  expected->setObjectName(QStringLiteral("expectedCash"));
  rows << expected << PosUi::summaryRow(l10n::text("pos_counted_cash"), money(model_.countedCash()), {.bold = true});
  if (model_.showsServerConfirmation()) {
    auto* confirmed = new QLabel(l10n::text("pos_expected_confirmed_server"));
    confirmed->setObjectName(QStringLiteral("serverConfirmation"));
    confirmed->setWordWrap(true);
    confirmed->setProperty("role", QStringLiteral("caption"));
    confirmed->setProperty("tone", QStringLiteral("success"));
    rows << confirmed;
  }
  return PosUi::card(column(rows));
}

// Before the reveal this returns the hint without asking the model for its status or variance, so
// neither can show up in the card.
QWidget* ShiftReconCard::statusCard() const {
  if (!model_.revealed()) {
    auto* hint = new QLabel(l10n::text("pos_blind_count_hint"));
    hint->setObjectName(QStringLiteral("blindHint"));
    hint->setWordWrap(true);
    hint->setProperty("tone", QStringLiteral("muted"));
    return PosUi::card(hint, QColor::fromRgba(ui::colors::hairline));
  }
  // The status code picks the colour, the icon and both texts: "balanced" gives
  // pos_status_balanced, pos_status_balanced_hint and the check mark, and any other code the
  // warning icon. A new code therefore needs both texts.
  const QString status = model_.status();
  const QRgb color = ShiftCloseModel::statusColor(status);
  auto* frame = new DecoratedFrame(PosUi::cardDecoration({.border = QColor::fromRgba(color),
                                                          .color = ui::towardWhite(color, 90)}));
  frame->setObjectName(QStringLiteral("statusCard"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->addWidget(PosUi::summaryRow(Localizer::instance().text(QStringLiteral("pos_status_") + status),
                                      money(model_.variance()),
                                      {.bold = true,
                                       .color = QColor::fromRgba(color),
                                       .icon = status == u"balanced" ? ui::Icon::CheckCircle : ui::Icon::Warning,
                                       .size = 16}));
  auto* hint = new QLabel(Localizer::instance().text(QStringLiteral("pos_status_") + status + QStringLiteral("_hint")));
  hint->setWordWrap(true);
  hint->setProperty("role", QStringLiteral("caption"));
  layout->addWidget(hint);
  return frame;
}

// Card and bank have a row even at zero, wallet and other only with an amount. Cash is left to the
// drawer card. The bills are a count, so they are written as a whole number without the currency.
QWidget* ShiftReconCard::paymentsCard() const {
  const ShiftSummary& summary = model_.summary();
  QList<QWidget*> rows{PosUi::sectionTitle(l10n::text("pos_section_payments"), ui::Icon::BarChart),
                       PosUi::summaryRow(l10n::text("pos_tender_card"), money(summary.card)),
                       PosUi::summaryRow(l10n::text("pos_tender_bank"), money(summary.bank))};
  if (summary.wallet != 0) {
    rows << PosUi::summaryRow(l10n::text("pos_tender_wallet"), money(summary.wallet));
  }
  if (summary.other != 0) {
    rows << PosUi::summaryRow(l10n::text("pos_tender_other"), money(summary.other));
  }
  rows << divider() << PosUi::summaryRow(l10n::text("pos_bills"), PosUi::whole(static_cast<double>(summary.bills)))
       << PosUi::summaryRow(l10n::text("pos_net_sales"), money(summary.net), {.bold = true});
  return PosUi::card(column(rows));
}
