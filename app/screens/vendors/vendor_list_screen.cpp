/*
 * Builds the vendor register and keeps it in step with its model. The constructor puts the header
 * above a scrolling page of figures, search, table and pager, then draws once and starts the first
 * load. Searches, refreshes, page steps and confirmed deletions go to the model; its changed
 * signal brings control back to rebuild(), which reads the model anew. The table's columns hold no
 * records: they read the model's rows by index, so the row count must be reset whenever those rows
 * change. The form and the ledger are given a callback that loads the page in view again.
 */
#include "screens/vendors/vendor_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/stock_list/stock_list_header.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/vendors/add_vendor_screen.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/model/vendor_identity.h"
#include "screens/vendors/model/vendor_list_model.h"
#include "screens/vendors/vendor_details_dialog.h"
#include "screens/vendors/vendor_pager.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "widgets/app_buttons.h"
#include "widgets/app_pager.h"
#include "widgets/app_pill.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr QRgb kViolet = 0xFF7C3AED;
constexpr int kSearchWidth = 520;
constexpr double kTableLeastHeight = 260;
// The values are the indices of the pages in body_: the constructor inserts them in this order and
// rebuild() picks one by the same names. QStackedWidget appends a page whose index is past its
// count, so inserting them out of order would shift the numbers.
enum BodyPage { kTablePage, kEmptyPage, kLoadingPage };


QString orHyphen(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

}  // namespace

// The class declares services_ before model_, so it is already filled when the model takes its
// api; swapping the two members would read it before it is set.
VendorListScreen::VendorListScreen(FrameServices services, VendorListHooks hooks, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      hooks_(std::move(hooks)),
      model_(new VendorListModel(services_.api, this)) {
  setObjectName(QStringLiteral("vendorListScreen"));
  // Refresh goes back to page 1, unlike the reload after the form or the ledger, which keeps the
  // page in view.
  auto* header = new StockListHeader(
      {.titleKey = "vendors_and_suppliers",
       .subtitleKey = "vnd_ui_list_subtitle",
       .icon = ui::Icon::Building,
       .onBack = [this] { emit backRequested(); },
       .refresh = {.key = "refresh",
                   .icon = ui::Icon::Refresh,
                   .run = [this] { QCoro::Task<> loading = model_->fetchVendors(true); },
                   .name = QStringLiteral("refreshVendors")},
       .add = {.key = "add_new_vendor",
               .icon = ui::Icon::Plus,
               .run = [this] { _openAddEditForm(); },
               .name = QStringLiteral("addVendor")}},
      this);
  kpis_ = new StockListKpis({{"vnd_ui_kpi_vendors", ui::Icon::Building, ui::colors::accent, "vnd_ui_kpi_vendors_sub"},
                             {"vnd_ui_kpi_payable", ui::Icon::Money, ui::colors::danger, "vnd_ui_on_this_page"},
                             {"vnd_ui_kpi_with_dues", ui::Icon::History, ui::colors::warning, "vnd_ui_on_this_page"},
                             {"vnd_ui_kpi_clear", ui::Icon::CheckCircle, ui::colors::success, "vnd_ui_on_this_page"}},
                            this);

  auto* card = new DecoratedFrame(StockUi::card(16), this);
  auto* inCard = new QVBoxLayout(card);
  inCard->setContentsMargins(16, 14, 16, 10);
  inCard->setSpacing(10);
  inCard->addWidget(buildToolbar());
  progress_ = new QProgressBar(card);
  // A range from zero to zero makes the bar run without a percentage, since a load has no measured
  // progress to show.
  progress_->setRange(0, 0);
  progress_->setMaximumHeight(2);
  progress_->setTextVisible(false);
  inCard->addWidget(progress_);
  body_ = new QStackedWidget(card);
  body_->insertWidget(kTablePage, buildTable());
  body_->insertWidget(kEmptyPage, buildEmptyState());
  body_->insertWidget(kLoadingPage, new BusySpinner(100, 28, body_));
  inCard->addWidget(body_, 1);
  pager_ = VendorPager::create(card);
  inCard->addWidget(pager_);

  // The table keeps room for a few rows; a page too short for the figures and those
  // rows (a large zoom) scrolls rather than squeezing them.
  table_->setMinimumHeight(ui::scaledPixels(this, kTableLeastHeight));
  auto* content = new QWidget;
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(20, 16, 20, 16);
  page->setSpacing(14);
  page->addWidget(kpis_);
  page->addWidget(card, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(new ClearScrollArea(content, this), 1);

  // Both signals are connected before the first load starts, so nothing is missed that the load
  // emits before it first waits.
  connect(model_, &VendorListModel::changed, this, &VendorListScreen::rebuild);
  connect(model_, &VendorListModel::noted, this, [this](const InventoryNote& note) { showNote(this, note); });
  rebuild();
  // A QCoro task starts running at the call, and letting the local task go does not stop it. The
  // outcome comes back through the model's signals, and the other tasks named loading or deleting
  // in these methods work the same way.
  QCoro::Task<> loading = model_->fetchVendors();
}

QWidget* VendorListScreen::buildToolbar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  search_ = new AppSearchField(l10n::text("search_vendor_hint"),
                               [this](const QString& text) { model_->searchChanged(text); }, bar);
  search_->setObjectName(QStringLiteral("vendorSearch"));
  search_->setMaximumWidth(kSearchWidth);
  row->addWidget(search_, 1);
  row->addStretch();
  results_ = new AppPill(QString(), ui::colors::accent, ui::Icon::Building, bar);
  results_->setObjectName(QStringLiteral("vendorResults"));
  row->addWidget(results_);
  return bar;
}

// Describes the columns first and wires the row icons last. A column is a set of functions from a
// row number to a text, a mark or a colour, each reading the model when it is called, so no copy
// of the records has to be kept up to date.
QWidget* VendorListScreen::buildTable() {
  using Column = AppTableColumn;
  // The explicit return type keeps this a reference; without it the lambda would copy a whole
  // record for each cell. The row must lie within the page in view, and the reference holds only
  // until the model's rows change.
  const auto vendor = [this](int row) -> const Json& { return model_->rows().at(row); };
  // Takes a key and gives back a function from row to text, so field("name")(2) is the name in the
  // third row. Everything is captured by value, as the functions outlive this method; the key
  // stays a bare pointer and therefore has to be a string literal.
  const auto field = [vendor](const char* key) {
    return [vendor, key](int row) { return VendorFields::text(vendor(row), key); };
  };
  QList<Column> columns;
  columns << Column{.title = l10n::text("vendor_lab_name_col").toUpper(),
                    .kind = Column::Kind::Badge,
                    .width = 280,
                    .text = [field](int row) { return orHyphen(l10n::ownDirection(field("name")(row))); },
                    .color = [field](int row) -> std::optional<QRgb> {
                      // A blank name is coloured as "V", the same rule VendorAvatar follows, so
                      // the badge in the table and the avatar in the details dialog agree.
                      const QString name = field("name")(row);
                      return VendorIdentity::color(name.trimmed().isEmpty() ? QStringLiteral("V") : name);
                    },
                    .mark = [field](int row) { return VendorIdentity::initials(field("name")(row)); },
                    .sortable = false};
  columns << Column{.title = l10n::text("contact_number").toUpper(),
                    .width = 170,
                    .text = [field](int row) {
                      const QString phone = field("contact_number")(row);
                      return phone.isEmpty() ? QStringLiteral("-") : l10n::leftToRight(phone);
                    },
                    .sortable = false};
  columns << Column{.title = l10n::text("address").toUpper(),
                    .width = 240,
                    .text = [field](int row) { return orHyphen(l10n::ownDirection(field("address")(row))); },
                    // Marked at its start, a tooltip is never taken for markup either.
                    .tooltip = [field](int row) { return l10n::ownDirection(field("address")(row)); },
                    .sortable = false};
  columns << Column{.title = l10n::text("current_balance").toUpper(),
                    .width = 150,
                    .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                    .text = [this, vendor](int row) {
                      return StockUi::money(services_.currency, TypedMoney::units(VendorFields::balance(vendor(row))));
                    },
                    .color = [vendor](int row) -> std::optional<QRgb> {
                      return VendorFields::isPayable(vendor(row)) ? ui::colors::danger : ui::colors::success;
                    },
                    .sortable = false};
  QList<AppRowAction> actions{{"view", ui::Icon::Eye, ui::colors::muted, l10n::text("view_details")}};
  // Without a hook there is no ledger to open, so its icon is left out. The ids given to the
  // actions here must match the ones the handler below compares, or a click does nothing.
  if (hooks_.openLedger) {
    actions << AppRowAction{"ledger", ui::Icon::Book, ui::colors::accent, l10n::text("view_ledger")};
  }
  actions << AppRowAction{"edit", ui::Icon::Pencil, kViolet, l10n::text("edit_vendor")}
          << AppRowAction{"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete_vendor")};
  columns << Column{.title = l10n::text("actions").toUpper(),
                    .kind = Column::Kind::Actions,
                    .width = 190,
                    .actions = actions,
                    .sortable = false};
  tableModel_ = new AppTableModel(columns, this);
  table_ = new AppTableView(this);
  table_->setObjectName(QStringLiteral("vendorTable"));
  table_->setModel(tableModel_);
  // The rows are one page of the matches, so sorting them here would order fifteen at most and
  // leave out those on the other pages.
  table_->setSortingEnabled(false);
  table_->setAlternatingRowColors(true);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Actions carry the vendor's record, never its place: the page may change meanwhile.
  connect(table_, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    const Json chosen = model_->rows().at(row);
    if (action == QLatin1String("view")) {
      _showVendorDetailsDialog(chosen);
    } else if (action == QLatin1String("ledger")) {
      _openLedger(chosen);
    } else if (action == QLatin1String("edit")) {
      _openAddEditForm(chosen);
    } else if (action == QLatin1String("delete")) {
      _deleteVendor(chosen);
    }
  });
  return table_;
}

// This page serves a shop without vendors as well as a search without matches, because rebuild()
// looks at the rows alone when it picks it.
QWidget* VendorListScreen::buildEmptyState() {
  auto* empty = new QWidget(this);
  empty->setObjectName(QStringLiteral("vendorsEmpty"));
  auto* column = new QVBoxLayout(empty);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(10);
  auto* placeholder = new StockEmpty(l10n::text("no_vendors_found"), ui::Icon::Building, empty);
  placeholder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  column->addStretch();
  column->addWidget(placeholder);
  auto* hint = new QLabel(l10n::text("add_suppliers_labs_hint"), empty);
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);
  hint->setProperty("role", QStringLiteral("note"));
  hint->setProperty("tone", QStringLiteral("muted"));
  column->addWidget(hint);
  KitButton* add = AppButtons::primary(l10n::text("add_first_vendor"), [this] { _openAddEditForm(); },
                                       {.icon = ui::Icon::Plus}, empty);
  add->setObjectName(QStringLiteral("addFirstVendor"));
  column->addWidget(add, 0, Qt::AlignHCenter);
  column->addStretch();
  return empty;
}

void VendorListScreen::rebuild() {
  const VendorListModel& list = *model_;
  const bool empty = list.rows().isEmpty();
  // The count is reset before the other parts are updated, so the table does not go on with row
  // numbers the model no longer has.
  tableModel_->resetRows(int(list.rows().size()));
  // The thin bar is for a load with rows in view, which stay readable meanwhile. Without rows the
  // spinner page takes its place, so the two are not shown together.
  progress_->setVisible(list.loading() && !empty);
  // No rows while loading gives the spinner and no rows otherwise the empty page; with 15 rows the
  // table stays, loading or not.
  body_->setCurrentIndex(empty ? (list.loading() ? kLoadingPage : kEmptyPage) : kTablePage);
  results_->setText(l10n::text("vnd_ui_results", {l10n::leftToRightNumber(list.total())}));
  // The first figure counts all matches, the other three the rows in view. With 40 matches, 15
  // rows shown and 6 of them with dues, the tiles read 40, the amount owed on this page, 6 and 9.
  kpis_->setFigures({StockUi::qty(double(list.total())),
                     StockUi::money(services_.currency, TypedMoney::units(list.payableOnPage())),
                     StockUi::qty(double(list.withDuesOnPage())), StockUi::qty(double(list.clearOnPage()))});
  const VendorListModel::Pager figures = list.pager();
  // The pager's actions may run long after this call, so they hold a guarded pointer and do
  // nothing once the model is gone.
  const QPointer<VendorListModel> guarded(model_);
  // Makes an action from a pointer to either paging method. Both are made every time;
  // VendorPager::show drops the one whose direction has no page.
  const auto step = [guarded](QCoro::Task<> (VendorListModel::*move)()) -> std::function<void()> {
    return [guarded, move] {
      if (guarded) {
        QCoro::Task<> loading = (guarded->*move)();
      }
    };
  };
  VendorPager::show(pager_, figures, list.page(), list.total(), step(&VendorListModel::previousPage),
                    step(&VendorListModel::nextPage));
}

// Captures the model and not the screen, so the callback can be handed out and run even after the
// screen is destroyed: the model is the screen's child, the pointer is then null and nothing is
// loaded. The call leaves resetPage at false, so someone who edits a vendor on page 3 comes back
// to page 3.
std::function<void()> VendorListScreen::reloadSamePage() const {
  return [model = QPointer(model_)] {
    if (model) {
      QCoro::Task<> loading = model->fetchVendors();
    }
  };
}

// The empty optional stands for a new vendor, where the overload below passes the record to edit.
// After the reload a new vendor is in view only if it falls on the current page and matches the
// search.
void VendorListScreen::_openAddEditForm() { AddVendorScreen::open(this, services_, std::nullopt, reloadSamePage()); }

void VendorListScreen::_openAddEditForm(const Json& vendor) {
  AddVendorScreen::open(this, services_, vendor, reloadSamePage());
}

void VendorListScreen::_openLedger(const Json& vendor) {
  // The table hides the icon when there is no hook, but this method is public, and calling an
  // empty std::function throws.
  if (!hooks_.openLedger) {
    return;
  }
  // The balances may have moved there: the same page comes again, whatever happened.
  hooks_.openLedger(this, vendor, reloadSamePage());
}

void VendorListScreen::_showVendorDetailsDialog(const Json& vendor) {
  VendorDetailsDialog::show(this, services_.currency, vendor);
}

// Returns while the question is still open; the answer arrives in the callback below, where a
// refusal leaves everything as it was.
void VendorListScreen::_deleteVendor(const Json& vendor) {
  const QString name = VendorFields::text(vendor, "name");
  QCoro::Task<bool> asking = ConfirmDeleteDialog::ask(
      this, {.title = l10n::text("delete_vendor_q"),
             .text = l10n::text("delete_vendor_confirm", QMap<QString, QString>{{"name", name}}),
             .icon = ui::Icon::Warning,
             .maxWidth = 440});
  // The model is the context of the connection, so the callback is dropped if the model is
  // destroyed before the user answers. The record is captured by value because the reference may
  // point to the row handler's local copy, which is gone by then.
  QCoro::connect(std::move(asking), model_, [model = QPointer(model_), vendor](bool confirmed) {
    if (confirmed && model) {
      QCoro::Task<> deleting = model->deleteVendor(vendor);
    }
  });
}
