/*
 * Builds the body of the due list and the dialog around it. open makes the body first, hands it a
 * closure that closes the dialog, and then wraps it. The constructor chooses once between spinner,
 * all-clear message and table, from the Params it was given; the body has no way to take new rows,
 * so a finished load needs a new dialog. The row buttons pass a copy of their record to the
 * handlers in Params.
 */
#include "screens/customers/register/due_today/due_today_dialog.h"

#include <memory>

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/register/due_today/due_today.h"
#include "ui/busy_spinner.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

constexpr QRgb kStripe = 0xFFF8FAFC;
// Serial, name (the rest), kind, balance, actions.
constexpr int kColumnWidths[] = {90, 0, 120, 110, 140};

// Made without a parent; the layout it is added to gives it one.
QLabel* headCell(const char* key, Qt::Alignment alignment = Qt::AlignLeading) {
  auto* cell = new QLabel(l10n::text(key).toUpper());
  cell->setProperty("tone", QStringLiteral("muted"));
  cell->setAlignment(alignment | Qt::AlignVCenter);
  return cell;
}

QWidget* allClear() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setAlignment(Qt::AlignCenter);
  auto* icon = new QLabel;
  icon->setPixmap(ui::icon(ui::Icon::CheckCircle, ui::colors::success).pixmap(48, 48));
  icon->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(l10n::text("all_clear"));
  title->setAlignment(Qt::AlignCenter);
  title->setProperty("role", QStringLiteral("title"));
  auto* text = new QLabel(l10n::text("no_deliveries_pending_today"));
  text->setAlignment(Qt::AlignCenter);
  text->setProperty("tone", QStringLiteral("muted"));
  column->addWidget(icon);
  column->addWidget(title);
  column->addWidget(text);
  return box;
}

}  // namespace

// Loading comes before the rows: while it is set the spinner shows even if rows were passed in.
// The chip counts the rows passed in, in each of the three states.
DueTodayDialog::DueTodayDialog(Params params, std::function<void()> close, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), close_(std::move(close)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const QString count = l10n::leftToRight(QString::number(params_.rows.size()));
  auto* chip = new AppPill(count + QLatin1Char(' ') + l10n::text("pending"), ui::colors::danger);
  chip->setObjectName(QStringLiteral("dueCount"));
  auto* chipLine = new QHBoxLayout;
  chipLine->addWidget(chip);
  chipLine->addStretch(1);
  column->addLayout(chipLine);
  if (params_.loading) {
    column->addWidget(new BusySpinner(120));
  } else if (params_.rows.empty()) {
    column->addWidget(allClear());
  } else {
    column->addWidget(table());
  }
}

// Head and rows are two grids so that the head stays put while the rows scroll. Both take the same
// minimum widths and let column 1, the name, stretch; change one and the other must follow, or the
// columns drift apart.
QWidget* DueTodayDialog::table() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* head = new QWidget;
  auto* headGrid = new QGridLayout(head);
  const char* const keys[] = {"serial", "customer_name", "type", "balance", "actions"};
  for (int i = 0; i < 5; ++i) {
    headGrid->addWidget(headCell(keys[i], i == 4 ? Qt::AlignHCenter : Qt::AlignLeading), 0, i);
    headGrid->setColumnMinimumWidth(i, kColumnWidths[i]);
  }
  headGrid->setColumnStretch(1, 1);
  column->addWidget(head);

  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  grid->setVerticalSpacing(0);
  for (int i = 0; i < 5; ++i) {
    grid->setColumnMinimumWidth(i, kColumnWidths[i]);
  }
  grid->setColumnStretch(1, 1);
  for (int index = 0; index < static_cast<int>(params_.rows.size()); ++index) {
    addRow(grid, index, params_.rows.at(static_cast<std::size_t>(index)));
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("dueRows"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Always shown, so the width left for the rows is the same for a short list and a long one.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setWidget(rows);
  scroll->setMaximumHeight(kMostListHeight);
  column->addWidget(scroll);
  return box;
}

// Fills one grid row. Columns 0 to 4 must keep the order of the keys in table.
void DueTodayDialog::addRow(QGridLayout* grid, int index, const CustomerItem& row) {
  // Every second row, starting with index 1, gets a stripe across all five columns. It is added
  // before the labels because widgets added later to the same parent lie on top; added last, it
  // would cover them.
  if (index % 2 == 1) {
    auto* stripe = new QWidget;
    // A plain QWidget does not paint its palette's background unless told to.
    stripe->setAutoFillBackground(true);
    QPalette palette = stripe->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kStripe));
    stripe->setPalette(palette);
    grid->addWidget(stripe, index, 0, 1, 5);
  }
  auto* serial = new QLabel(l10n::leftToRight(QLatin1Char('#') + row.serial));
  auto* name = new QLabel(row.name);
  // Matches part of the word in any case, so "Prescription" and "prescriptions" both count as
  // orders; any other type is shown as a repair.
  const bool order = row.type.toLower().contains(QLatin1String("prescript"));
  auto* kind = new AppPill(l10n::text(order ? "prescription" : "repairing"), order ? ui::colors::accent : ui::colors::repair);
  // Only a balance above zero takes the danger colour; zero and a credit such as -20 take the
  // success colour.
  auto* balance = new AppPill(l10n::leftToRight(DueToday::wholeAmount(row.balance)) + QLatin1Char(' ') + params_.currency,
                              row.balance > 0 ? ui::colors::danger : ui::colors::success);
  auto* actions = new QWidget;
  auto* line = new QHBoxLayout(actions);
  line->setContentsMargins(0, 6, 0, 6);
  line->setAlignment(Qt::AlignCenter);
  // The pointer turns null once this body is destroyed, so a late press does nothing. The record
  // is captured by value and does not depend on params_.rows.
  const QPointer<DueTodayDialog> self(this);
  line->addWidget(AppButtons::rowIcon(ui::Icon::Eye, 0xFF4F46E5, [self, row] {
    if (self) {
      // The handler is copied out before closing, because the dialog deletes itself on close and
      // takes this body and params_ with it. Calling and sending a notice leave the list open.
      const RowAction view = self->params_.onView;
      self->close_();
      view(row);
    }
  }, l10n::text("view_ledger")));
  line->addWidget(AppButtons::rowIcon(ui::Icon::Phone, ui::colors::accent, [self, row] {
    if (self) {
      self->params_.onCall(row);
    }
  }, l10n::text("call_customer")));
  line->addWidget(AppButtons::rowIcon(ui::Icon::WhatsApp, ui::colors::whatsApp, [self, row] {
    if (self) {
      self->params_.onNotice(row);
    }
  }, l10n::text("whatsapp_delivery_notice")));
  const auto leading = Qt::AlignLeading | Qt::AlignVCenter;
  grid->addWidget(serial, index, 0, leading);
  grid->addWidget(name, index, 1, leading);
  grid->addWidget(kind, index, 2, leading);
  grid->addWidget(balance, index, 3, leading);
  grid->addWidget(actions, index, 4, Qt::AlignCenter);
}

AppDialog* DueTodayDialog::open(QWidget* context, Params params) {
  // The body needs a way to close the dialog, but the dialog needs the body to be built. This
  // shared slot is empty while the body is made and filled right after; the QPointer in it goes
  // null when the dialog is deleted.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  // Month names follow the language chosen in the app, not the system's.
  const QLocale locale(Localizer::instance().currentLanguage());
  auto* body = new DueTodayDialog(std::move(params), [dialog] {
    if (*dialog) {
      (*dialog)->accept();
    }
  });
  *dialog = new AppDialog({.title = l10n::text("todays_due_deliveries"),
                           .subtitle = l10n::text("deliveries_scheduled_for",
                                                  {locale.toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy"))}),
                           .icon = ui::Icon::Bell,
                           .color = ui::colors::danger,
                           .child = body,
                           .maxWidth = kWidth},
                          context);
  (*dialog)->setObjectName(QStringLiteral("dueTodayDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->setMinimumWidth(kWidth);
  (*dialog)->open();
  // Returned while the dialog is still showing; it deletes itself on closing, so a caller that
  // keeps the pointer needs a QPointer.
  return *dialog;
}
