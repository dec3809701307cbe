/*
 * Draws one page of sales that the screen hands over and turns clicks into callbacks, without
 * fetching or changing a sale itself. setPage() is the single way in: it keeps the raw JSON
 * records, derives one SalesRow from each at the same index, then refreshes the model, the visible
 * part and the pager. The columns hold no sales; their functions read the derived rows and the
 * selected ids when asked. Ticks, sort clicks, paging and most row buttons go out through Actions,
 * where a callback may be left empty and is tested before the call.
 */
#include "screens/sales/register/sales_table.h"

#include <algorithm>

#include <QHeaderView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/sales/register/sales_paging.h"
#include "screens/state/currency_provider.h"
#include "ui/busy_spinner.h"
#include "ui/colors.h"
#include "url_launcher/url_launcher.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

// The values are the page indexes of stack_, so they must follow the order of the addWidget()
// calls in the constructor.
enum Part { Table, Empty, Loading };

// Header sections 1 to 6 hold data; section 0 is the tick column and section 7 the actions. A new
// data column needs a higher count here, or headingClicked() ignores the last heading.
constexpr int kDataColumns = 6;
constexpr QRgb kPrescriptionBlue = 0xFF2563EB;
constexpr QRgb kOtherOrange = 0xFFEA580C;
constexpr QRgb kAmountBlue = 0xFF1D4ED8;

// Case does not matter, so "Card" and "CARD" get the same icon. Whatever is neither card nor
// others, "Bank" for instance, gets the money icon.
ui::Icon methodIcon(const QString& method) {
  const QString lower = method.toLower();
  if (lower == u"card") {
    return ui::Icon::IdBadge;
  }
  return lower == u"others" ? ui::Icon::Th : ui::Icon::Money;
}

}  // namespace

SalesTable::SalesTable(Actions actions, const CurrencyProvider* currency, plugins::UrlLauncher* launcher,
                       QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), currency_(currency), launcher_(launcher) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  // Creates view_, which the next line puts into the stack, so it has to run first.
  buildColumns();
  stack_->addWidget(view_);
  stack_->addWidget(new StockEmpty(QStringLiteral("No Sales Found"), ui::Icon::Archive, stack_));
  stack_->addWidget(new BusySpinner(100, 28, stack_));
  layout->addWidget(stack_, 1);
  pager_ = new AppPager({}, this);
  layout->addWidget(pager_);
}

void SalesTable::buildColumns() {
  using Column = AppTableColumn;
  // The column functions outlive this method, so they hold this helper by copy. at() needs a valid
  // index, which holds while the model's row count equals rows_.size().
  const auto row = [this](int index) -> const SalesRow& { return rows_.at(index); };
  const auto heading = [](const char* key) { return l10n::text(key).toUpper(); };
  // Ticks come from the ids in the page, not from local state: a click only reports the wish, and
  // the table's answer changes once setPage() brings other ids.
  const auto isSelected = [this](const SalesRow& sale) { return page_.selectedIds.contains(sale.id); };
  QList<Column> columns;
  columns << Column{.kind = Column::Kind::Check,
                    .width = 48,
                    .checked = [row, isSelected](int index) { return isSelected(row(index)); },
                    .setChecked = [this, row](int index, bool ticked) {
                      if (actions_.onSelect) {
                        actions_.onSelect(row(index).id, ticked);
                      }
                    },
                    .allChecked = [this, isSelected] {
                      // all_of() is true for an empty list, so without the first test an empty
                      // page would count as fully ticked.
                      return !rows_.isEmpty() && std::all_of(rows_.cbegin(), rows_.cend(), isSelected);
                    },
                    .setAllChecked = [this](bool ticked) {
                      // The loop runs over a copy because onSelect may lead to setPage(), which
                      // clears rows_ in the middle of it.
                      const QList<SalesRow> shown = rows_;
                      for (const SalesRow& sale : shown) {
                        if (actions_.onSelect) {
                          actions_.onSelect(sale.id, ticked);
                        }
                      }
                    },
                    .sortable = false};
  columns << Column{.title = heading("name"),
                    .kind = Column::Kind::Badge,
                    .width = 220,
                    .text = [row](int index) { return row(index).name; },
                    .tooltip = [row](int index) { return row(index).name; },
                    .mark = [row](int index) { return row(index).avatarLetter(); },
                    .sortable = false};
  columns << Column{.title = heading("contact"),
                    .width = 140,
                    .text = [row](int index) { return row(index).phone; },
                    .sortable = false};
  columns << Column{.title = heading("serial"),
                    .width = 120,
                    .text = [row](int index) { return l10n::leftToRight(row(index).serialCell()); },
                    .sortable = false};
  columns << Column{.title = heading("amount"),
                    .kind = Column::Kind::Pill,
                    .width = 190,
                    .text = [this, row](int index) {
                      // With amount "250", currency "USD" and method "card" the cell reads "250
                      // USD · CARD"; without a method it stops after the currency. The currency is
                      // looked up on each call, not stored with the row.
                      const SalesRow& sale = row(index);
                      const QString amount = sale.amount + QLatin1Char(' ') + (currency_ ? currency_->currency() : QString());
                      return sale.paymentMethod.isEmpty() ? amount
                                                          : amount + QStringLiteral(" · ") + sale.paymentMethod.toUpper();
                    },
                    .color = [](int) -> std::optional<QRgb> { return kAmountBlue; },
                    .icon = [row](int index) -> std::optional<ui::Icon> {
                      // A sale without a payment method gets no icon, in step with the text, which
                      // then leaves the method out.
                      const QString& method = row(index).paymentMethod;
                      return method.isEmpty() ? std::nullopt : std::optional(methodIcon(method));
                    },
                    .sortable = false};
  columns << Column{.title = heading("date"),
                    .width = 110,
                    .text = [row](int index) { return row(index).date; },
                    .sortable = false};
  columns << Column{.title = heading("type"),
                    .kind = Column::Kind::Pill,
                    .width = 230,
                    .text = [row](int index) {
                      // A prescription sale gets its type in capitals, a bullet and a translated
                      // line chosen by the row; another sale shows the type alone.
                      const SalesRow& sale = row(index);
                      const QString type = sale.type.toUpper();
                      return sale.isPrescription()
                                 ? type + QStringLiteral(" • ") + l10n::text(sale.prescriptionLineKey().toUtf8().constData())
                                 : type;
                    },
                    .color = [row](int index) -> std::optional<QRgb> {
                      return row(index).isPrescription() ? kPrescriptionBlue : kOtherOrange;
                    },
                    .sortable = false};
  // rowAction() compares against these id strings, so an id changed here must change there as
  // well.
  columns << Column{.title = heading("actions"),
                    .kind = Column::Kind::Actions,
                    .width = 180,
                    .actions = {{"view", ui::Icon::Eye, ui::colors::accent, QStringLiteral("View Receipt")},
                                {"whatsapp", ui::Icon::WhatsApp, ui::colors::success, QStringLiteral("WhatsApp")},
                                {"download", ui::Icon::Download, ui::colors::ink, QStringLiteral("Download PDF")},
                                {"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete")}},
                    .showsAction = [row](int index, const QString& action) {
                      // Only the chat button depends on the row. rowAction() tests the same
                      // condition again before it opens the link.
                      return action != u"whatsapp" || row(index).hasChatPhone();
                    },
                    .sortable = false};
  model_ = new AppTableModel(columns, this);
  view_ = new AppTableView(this);
  view_->setObjectName(QStringLiteral("salesTable"));
  view_->setModel(model_);
  // The table holds one page of a longer list, so sorting here would order that page alone. The
  // view's sorting stays off and the order is asked of the screen.
  view_->setSortingEnabled(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The header emits sectionClicked only for clickable sections, so headingClicked() depends on
  // this.
  view_->horizontalHeader()->setSectionsClickable(true);
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &SalesTable::headingClicked);
  connect(view_, &AppTableView::actionTriggered, this, &SalesTable::rowAction);
}

// A click on the sorted column flips the direction, and another column starts ascending. The date
// is section 5, so its first click reports column 4 ascending and its second column 4 descending.
void SalesTable::headingClicked(int section) {
  if (section < 1 || section > kDataColumns) {
    return;
  }
  const int column = section - 1;
  ascending_ = sortColumn_ == column ? !ascending_ : true;
  sortColumn_ = column;
  // The arrow is set by hand because the view does not sort. It takes the header's section, one
  // more than the column given to onSort.
  view_->horizontalHeader()->setSortIndicatorShown(true);
  view_->horizontalHeader()->setSortIndicator(section, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  if (actions_.onSort) {
    actions_.onSort(column, ascending_);
  }
}

// One range check covers both lists, since setPage() gives them the same length.
void SalesTable::rowAction(int row, const QString& action) {
  if (row < 0 || row >= page_.rows.size()) {
    return;
  }
  // Copies: an action may give the table its next page while it runs.
  const Json sale = page_.rows.at(row);
  const SalesRow shown = rows_.at(row);
  if (action == u"view" && actions_.onView) {
    actions_.onView(sale);
  } else if (action == u"whatsapp" && shown.hasChatPhone() && launcher_) {
    // The one action that bypasses Actions: the launcher opens the chat directly, and without a
    // launcher the click does nothing.
    launcher_->openUrl(SalesRow::chatLink(shown.phone));
  } else if (action == u"download" && actions_.onDownload) {
    actions_.onDownload(sale);
  } else if (action == u"delete") {
    // The table's own confirmation; the screen then asks why and deletes.
    QCoro::connect(ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_sale"),
                                                   .text = l10n::text("delete_sale_confirm")}),
                   this, [this, id = shown.id](bool confirmed) {
                     // The answer comes later, when rows_ may hold another page, so the id was
                     // captured by value. With the table as context, the callback is dropped if
                     // the table is destroyed first.
                     if (confirmed && actions_.onDelete) {
                       actions_.onDelete(id);
                     }
                   });
  }
}

QWidget* SalesTable::shownPart() const { return stack_->currentWidget(); }

void SalesTable::setPage(Page page) {
  page_ = std::move(page);
  rows_.clear();
  for (const Json& sale : page_.rows) {
    // Appending in page order keeps rows_.at(i) the description of page_.rows.at(i), which
    // rowAction() relies on.
    rows_.append(SalesRow::of(sale));
  }
  // The reset comes after rows_ is rebuilt, because the column functions read rows_ as soon as the
  // view asks for cells.
  model_->resetRows(int(rows_.size()));
  // Loading is tested first, so a loading page shows the spinner even if it carries rows or has
  // none yet.
  stack_->setCurrentIndex(page_.isLoading ? Loading : rows_.isEmpty() ? Empty : Table);
  pager_->setVisible(!page_.isLoading);
  const SalesPaging paging{page_.page, page_.limit, page_.total};
  // Binds a page number to a callback: go(3) reports page 3 when called, whatever the table shows
  // by then.
  const auto go = [this](int target) -> std::function<void()> {
    return [this, target] {
      if (actions_.onPage) {
        actions_.onPage(target);
      }
    };
  };
  // Where there is no previous or next page the callback is null, so no page outside the list can
  // be asked for.
  pager_->setParams({.from = int(paging.firstRow()),
                     .to = int(paging.lastRow()),
                     .total = int(paging.total),
                     .onPrev = paging.hasPrevious() ? go(paging.page - 1) : nullptr,
                     .onNext = paging.hasNext() ? go(paging.page + 1) : nullptr,
                     .rowsPerPage = paging.limit,
                     .pageSizes = SalesPaging::kSizes,
                     .onRowsPerPageChanged = [this, paging](int size) {
                       // The size goes to the screen only if the paging accepts it as a choice; an
                       // empty result leaves the limit as it is.
                       if (const auto chosen = paging.chosenSize(size); chosen && actions_.onLimit) {
                         actions_.onLimit(*chosen);
                       }
                     },
                     .range = paging.rangeText(),
                     .pageLabel = paging.pageText(),
                     .sizeLabel = &SalesPaging::sizeText});
}
