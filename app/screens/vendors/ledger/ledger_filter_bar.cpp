/*
 * Lays out the ledger's filter controls and passes each user choice to a hook, holding no filter
 * state of its own beyond what the controls display. The owner reports the filters in force back
 * through showFilters(), which sets the controls to match them.
 */
#include "screens/vendors/ledger/ledger_filter_bar.h"

#include <QComboBox>

#include "l10n/localizer.h"
#include "screens/vendors/ledger/ledger_date_chip.h"
#include "screens/vendors/ledger/vendor_ledger_controller.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/wrap_layout.h"
#include "widgets/app_buttons.h"

namespace {

constexpr int kTypeWidth = 210;
constexpr int kTypeHeight = 42;

}  // namespace

// Any type other than the two named ones, "All" included, gets the label for all transactions.
const char* LedgerFilterBar::typeLabelKey(const QString& type) {
  if (type == QLatin1String("Purchase")) {
    return "purchases_bills";
  }
  return type == QLatin1String("Payment") ? "payments" : "all_transactions";
}

LedgerFilterBar::LedgerFilterBar(Hooks hooks, QWidget* parent)
    : QWidget(parent),
      type_(new QComboBox(this)),
      from_(new LedgerDateChip("from_date", hooks.onFrom, this)),
      to_(new LedgerDateChip("to_date", hooks.onTo, this)),
      refresh_(AppButtons::rowIcon(ui::Icon::Refresh, ui::colors::accent, hooks.onRefresh, l10n::text("refresh_ledger"),
                                   this)) {
  type_->setObjectName(QStringLiteral("ledgerTypeFilter"));
  for (const QString& type : VendorLedgerController::types()) {
    // The untranslated type travels as item data, so the hook and findData() work the same in
    // every language.
    type_->addItem(l10n::text(typeLabelKey(type)), type);
  }
  // Natural sizes: the zoom scales them with the rest of the page.
  type_->setFixedSize(kTypeWidth, kTypeHeight);
  // activated fires on a user's choice and not on setCurrentIndex(), so showFilters() does not
  // call the hook again.
  connect(type_, &QComboBox::activated, this,
          [this, onType = std::move(hooks.onType)](int index) { onType(type_->itemData(index).toString()); });
  from_->setObjectName(QStringLiteral("ledgerFromDate"));
  to_->setObjectName(QStringLiteral("ledgerToDate"));
  refresh_->setObjectName(QStringLiteral("refreshLedger"));
  auto* row = new WrapLayout(10, 10, this);
  row->setAlignedToStart(true);
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* part : std::initializer_list<QWidget*>{type_, from_, to_, refresh_}) {
    row->addWidget(part);
  }
}

void LedgerFilterBar::showFilters(const QString& type, const std::optional<QDate>& from, const std::optional<QDate>& to) {
  // findData() answers -1 for an unknown type, which max() turns into 0, the first entry.
  type_->setCurrentIndex(std::max(0, type_->findData(type)));
  from_->setDate(from);
  to_->setDate(to);
}
