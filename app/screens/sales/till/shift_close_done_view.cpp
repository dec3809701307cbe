/*
 * Shows the result of a shift close: the Z number with the counter, the expected and counted cash
 * with their variance, and the choice of paper width. The outcome is read during construction and
 * not kept, so the figures stay as they were at the close. Reprint, done and a paper choice leave
 * the view as signals, and the work behind them is left to whoever receives them.
 */
#include "screens/sales/till/shift_close_done_view.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/till/shift_close_model.h"
#include "screens/sales/till/till_chip_area.h"
#include "services/pos/shift_math.h"
#include "services/receipts/thermal_report_service.h"
#include "ui/colors.h"
#include "ui/kit_button.h"

namespace {

// The only widths on offer, in chip order. The chip area is created with this array's size, so a
// further width needs no second change here.
constexpr int kPapers[]{80, 58};

qint64 minorUnits(const nlohmann::ordered_json& row, const char* column) {
  return json_values::wholeNumber(json_values::member(row, column));
}

}  // namespace

ShiftCloseDoneView::ShiftCloseDoneView(const CloseOutcome& outcome, const QString& currency, const QString& counter,
                                       int paperMm, QWidget* parent)
    : QWidget(parent),
      zLabel_(new QLabel(ThermalReportService::zLabel(zNumber(outcome)))),
      paper_(new TillChipArea(static_cast<int>(std::size(kPapers)), this)),
      reprint_(new KitButton(l10n::text("pos_reprint_z"), PosUi::outlineButton(), ui::Icon::Print)),
      done_(new KitButton(l10n::text("pos_done"), PosUi::primaryButton(ui::colors::success), ui::Icon::Check)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);

  auto* zBox = new QWidget;
  auto* zLayout = new QVBoxLayout(zBox);
  zLayout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(l10n::text("pos_z_number"));
  caption->setProperty("tone", QStringLiteral("muted"));
  zLabel_->setObjectName(QStringLiteral("zLabel"));
  zLabel_->setProperty("role", QStringLiteral("display"));
  auto* zRow = new QHBoxLayout;
  zRow->addWidget(zLabel_, 1);
  zRow->addWidget(PosUi::pill(counter, ui::colors::navy, ui::Icon::Tag));
  zLayout->addWidget(caption);
  zLayout->addLayout(zRow);
  layout->addWidget(PosUi::card(zBox));
  layout->addWidget(figuresCard(outcome, currency));

  layout->addWidget(PosUi::sectionTitle(l10n::text("pos_paper_width"), ui::Icon::Print));
  layout->addWidget(paper_);
  // Fills the still empty chip area. A width other than 80 or 58 leaves both chips unmarked.
  showPaper(paperMm);

  reprint_->setAction([this] { emit reprintAsked(); });
  done_->setAction([this] { emit doneAsked(); });
  layout->addStretch(1);
  auto* actions = new QHBoxLayout;
  actions->setSpacing(10);
  actions->addWidget(reprint_, 1);
  actions->addWidget(done_, 1);
  layout->addLayout(actions);
}

// The number in the shift row wins over the outcome's own: a z_seq of 42 beside a zSeq of 41 shows
// 42, and without a usable z_seq it shows 41.
qint64 ShiftCloseDoneView::zNumber(const CloseOutcome& outcome) {
  const std::optional<qint64> stored = json_values::strictWholeNumber(json_values::member(outcome.shift, "z_seq"));
  return stored.value_or(outcome.zSeq);
}

const char* ShiftCloseDoneView::deliveryKey(const CloseOutcome& outcome) {
  // Synced is settled first, so the row's remote_state matters only for a close that did not get
  // through. Anything but "rejected", a missing value included, reads as offline.
  if (outcome.synced) {
    return "pos_shift_closed_synced";
  }
  return json_values::member(outcome.shift, "remote_state") == "rejected" ? "pos_shift_closed_refused"
                                                                          : "pos_shift_closed_offline";
}

void ShiftCloseDoneView::showPaper(int paperMm) {
  QList<QWidget*> chips;
  // Builds new chips each time, as the mark is set when a chip is made. A tap only emits
  // paperChosen; calling showPaper with the new width moves the mark. The width is captured by
  // value because the loop variable is gone by then.
  for (const int paper : kPapers) {
    chips << TillChipArea::chip(QString::number(paper) + QStringLiteral(" mm"), ui::colors::navy, paper == paperMm,
                                std::nullopt, [this, paper] { emit paperChosen(paper); });
  }
  paper_->fill(chips);
}

QWidget* ShiftCloseDoneView::figuresCard(const CloseOutcome& outcome, const QString& currency) const {
  // The variance is read from the row and not worked out from the two amounts below, so the view
  // shows what was recorded.
  const qint64 variance = minorUnits(outcome.shift, "variance");
  const QString status = ShiftMath::reconStatus(variance);
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  const auto money = [&currency](qint64 amount) { return PosUi::money(currency, amount); };
  layout->addWidget(
      PosUi::summaryRow(l10n::text("pos_expected_cash"), money(minorUnits(outcome.shift, "expected_cash"))));
  layout->addWidget(
      PosUi::summaryRow(l10n::text("pos_counted_cash"), money(minorUnits(outcome.shift, "counted_cash"))));
  // The text key is put together from the status, so each status that reconStatus can return needs
  // a matching pos_status_ text. The same status picks the colour, which keeps wording and colour
  // in agreement.
  auto* statusRow =
      PosUi::summaryRow(Localizer::instance().text(QStringLiteral("pos_status_") + status), money(variance),
                        {.bold = true, .color = QColor::fromRgba(ShiftCloseModel::statusColor(status))});
  statusRow->setObjectName(QStringLiteral("doneStatus"));
  layout->addWidget(statusRow);
  return PosUi::card(box);
}
