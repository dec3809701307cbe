/*
 * Lays out the ledger page around a controller that holds the data. State flows one way: the
 * controller's changed signal runs rebuild, which reads the balance, figures, filters, rows and
 * pager afresh. User actions flow back as calls on the controller, whose tasks load a page or
 * delete an entry. The table keeps no entries of its own: its columns look them up in the
 * controller by row number, so the model has to be reset whenever the controller's rows change.
 * The widgets must all exist before the first rebuild.
 */
#include "screens/vendors/ledger/vendor_ledger_screen.h"

#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_list/stock_table_area.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "screens/vendors/ledger/ledger_details_dialog.h"
#include "screens/vendors/ledger/ledger_entry_dialog.h"
#include "screens/vendors/ledger/ledger_filter_bar.h"
#include "screens/vendors/ledger/ledger_identity_card.h"
#include "screens/vendors/ledger/ledger_texts.h"
#include "screens/vendors/ledger/vendor_ledger_controller.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/model/vendor_identity.h"
#include "screens/vendors/vendor_pager.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/floating_message.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

using Json = nlohmann::ordered_json;
using Column = AppTableColumn;
using Named = QMap<QString, QString>;

// The filters, the heading, four rows and the pager.
constexpr int kListMinHeight = 400;

// Follows the same flag as the label and the arrow of the type column, so the three agree for a
// row.
QRgb typeColor(const LedgerLine& line) { return line.purchase ? ui::colors::danger : ui::colors::success; }

QString heading(const char* key) { return l10n::text(key).toUpper(); }

}  // namespace

// services_ is declared before controller_ in the class and so is initialised first. That order is
// needed: the controller takes its api from services_, and the parameter has already been moved
// from by then.
VendorLedgerScreen::VendorLedgerScreen(FrameServices services, const Json& vendor, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), controller_(new VendorLedgerController(services_.api, vendor, this)) {
  setObjectName(QStringLiteral("vendorLedgerScreen"));
  const QString name = controller_->vendorName();
  // A vendor without a name is shown as "Vendor", and its initials are taken from that same word,
  // which gives "V".
  identity_ = new LedgerIdentityCard(
      {.initials = VendorIdentity::initials(name.isEmpty() ? QStringLiteral("Vendor") : name),
       .name = name.isEmpty() ? QStringLiteral("Vendor") : name,
       .phone = VendorFields::text(vendor, "contact_number"),
       .address = VendorFields::text(vendor, "address")},
      this);
  // The order of the three figures is a contract with rebuild, which passes values and captions as
  // plain lists in this order. The first has no caption key here because its caption changes with
  // the type filter.
  figures_ = new StockListKpis({{.labelKey = "vnd_ui_transactions", .icon = ui::Icon::ListAlt, .color = ui::colors::accent},
                                {.labelKey = "purchases_bills",
                                 .icon = ui::Icon::ArrowUp,
                                 .color = ui::colors::danger,
                                 .captionKey = "vnd_ui_on_this_page"},
                                {.labelKey = "payments",
                                 .icon = ui::Icon::ArrowDown,
                                 .color = ui::colors::success,
                                 .captionKey = "vnd_ui_on_this_page"}},
                               this);
  // The parts scroll together once the window is too low for them, so that the table
  // keeps room for its rows at any zoom.
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(identity_);
  column->addWidget(figures_);
  QWidget* list = buildListCard();
  list->setMinimumHeight(kListMinHeight);
  // The stretch gives the list all the spare height of a tall window, while the minimum height set
  // above is what makes the page scroll in a low one.
  column->addWidget(list, 1);
  progress_ = StockListLayout::apply(this, buildHeader(), {new ClearScrollArea(body, this)});
  // The table's own spinner says a page is loading.
  progress_->hide();

  // Connected only now because rebuild uses the card, figures, filters, model, table area and
  // pager without checking them for null.
  connect(controller_, &VendorLedgerController::changed, this, &VendorLedgerScreen::rebuild);
  connect(controller_, &VendorLedgerController::succeeded, this,
          [this](const QString& text) { FloatingMessage::show(this, text, FloatingMessage::Tone::Success); });
  connect(controller_, &VendorLedgerController::failed, this,
          [this](const QString& text) { FloatingMessage::show(this, text, FloatingMessage::Tone::Error); });
  // Amounts are stored as minor units and turned into text when shown, so a new currency needs a
  // redraw but no new load.
  if (services_.currency) {
    connect(services_.currency, &CurrencyProvider::currencyChanged, this, &VendorLedgerScreen::rebuild);
  }
  // Gives the widgets a first state from the controller before any answer has come.
  rebuild();
  // A QCoro task starts running when it is called and goes on after its Task object is dropped, so
  // the local only takes the return value. The result arrives through the changed signal.
  QCoro::Task<> loading = controller_->fetchLedger();
}

VendorLedgerScreen::~VendorLedgerScreen() = default;

// The page is wired up before it is pushed. Without a navigator above `context` nothing is
// created, and `closed` does not run either.
void VendorLedgerScreen::push(QWidget* context, FrameServices services, const Json& vendor,
                              std::function<void()> closed) {
  Navigator* navigator = Navigator::of(context);
  if (navigator == nullptr) {
    return;
  }
  auto* ledger = new VendorLedgerScreen(std::move(services), vendor);
  // The check on the top page keeps a repeated back request, or one sent while another page lies
  // above, from popping a page that is not this ledger.
  connect(ledger, &VendorLedgerScreen::backRequested, navigator, [navigator, ledger] {
    if (navigator->top() == ledger) {
      navigator->pop();
    }
  });
  // Hooked to destruction rather than to the back button, so it runs whichever way the page is
  // removed. The navigator is the receiver: if it goes first, the connection ends and `closed` is
  // not called. The handler must not touch the ledger, which is already being torn down.
  connect(ledger, &QObject::destroyed, navigator, [closed = std::move(closed)] {
    if (closed) {
      closed();
    }
  });
  navigator->push(ledger);
}

QString VendorLedgerScreen::currency() const { return StockUi::currency(services_.currency); }

// "Purchase" and "Payment" are the values the controller's addEntry expects, so they stay
// untranslated, unlike the button labels. The controller must exist before this runs, since the
// title reads the vendor's name from it.
QWidget* VendorLedgerScreen::buildHeader() {
  auto* addBill = new StockHeaderButton(l10n::text("add_bill"), ui::Icon::ShoppingBag,
                                        [this] { _showAddEntryDialog(QStringLiteral("Purchase")); }, false);
  addBill->setObjectName(QStringLiteral("addBill"));
  auto* addPayment = new StockHeaderButton(l10n::text("add_payment"), ui::Icon::Money,
                                           [this] { _showAddEntryDialog(QStringLiteral("Payment")); }, true);
  addPayment->setObjectName(QStringLiteral("addPayment"));
  return new StockPageHeader({.title = l10n::text("ledger_dashboard") + QStringLiteral(" - ") + controller_->vendorName(),
                              .subtitle = l10n::text("vnd_ui_ledger_subtitle"),
                              .icon = ui::Icon::Book,
                              .onBack = [this] { emit backRequested(); },
                              .actions = {addBill, addPayment}},
                             this);
}

// Stacks the filters, the table area and the pager in one card and stores each in its member for
// rebuild to fill.
QWidget* VendorLedgerScreen::buildListCard() {
  auto* card = new DecoratedFrame(StockUi::card(), this);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 12);
  column->setSpacing(12);
  // The filter callbacks hold a guarded pointer instead of `this`, so one that fires after the
  // controller is destroyed does nothing.
  const QPointer<VendorLedgerController> ledger(controller_);
  filters_ = new LedgerFilterBar(
      {.onType =
           [ledger](QString type) {
             if (ledger) {
               QCoro::Task<> loading = ledger->chooseType(std::move(type));
             }
           },
       .onFrom =
           [ledger](std::optional<QDate> day) {
             if (ledger) {
               QCoro::Task<> loading = ledger->chooseFrom(day);
             }
           },
       .onTo =
           [ledger](std::optional<QDate> day) {
             if (ledger) {
               QCoro::Task<> loading = ledger->chooseTo(day);
             }
           },
       .onRefresh =
           [ledger] {
             if (ledger) {
               // A refresh keeps the filters but goes back to page 1.
               QCoro::Task<> loading = ledger->fetchLedger(true);
             }
           }},
      card);
  column->addWidget(filters_);
  // Has to come before the table area is made, because it sets the table_ that the area receives.
  buildTable();
  tableArea_ = new StockTableArea(table_, l10n::text("no_transactions_found"), ui::Icon::ListAlt, card);
  column->addWidget(tableArea_, 1);
  pager_ = VendorPager::create(card);
  pager_->setObjectName(QStringLiteral("ledgerPager"));
  column->addWidget(pager_);
  return card;
}

// Each column is a set of functions from a row number to what the cell shows. They run when a cell
// is asked for, not here, so they show the controller's rows of that moment.
void VendorLedgerScreen::buildTable() {
  // Returns a reference into the controller's list to spare a copy per cell. It holds only until
  // the rows change, so a caller must not keep it, and the row must be within the current page.
  const auto line = [this](int row) -> const LedgerLine& { return controller_->rows().at(row); };
  QList<Column> columns;
  columns << Column{.title = heading("type"),
                    .kind = Column::Kind::Pill,
                    .width = 150,
                    .text = [line](int row) { return l10n::text(line(row).purchase ? "bill_plus" : "payment_minus"); },
                    .color = [line](int row) -> std::optional<QRgb> { return typeColor(line(row)); },
                    .icon = [line](int row) -> std::optional<ui::Icon> {
                      return line(row).purchase ? ui::Icon::ArrowUp : ui::Icon::ArrowDown;
                    },
                    .sortable = false};
  columns << Column{.title = heading("tracking_ref_id"),
                    .width = 190,
                    .text = [line](int row) {
                      const QString& id = line(row).trackingId;
                      return id.isEmpty() ? QStringLiteral("-") : id;
                    },
                    .bold = true,
                    .sortable = false};
  // The placeholder for an empty description lives only in the text function. The tooltip passes
  // the raw description, so it stays empty for such a row.
  columns << Column{.title = heading("description"),
                    .width = 280,
                    .text = [line](int row) {
                      const QString& text = line(row).description;
                      return text.isEmpty() ? l10n::text("no_description") : text;
                    },
                    .color = [line](int row) -> std::optional<QRgb> {
                      // Only the placeholder gets the faint colour; a real description sets none.
                      return line(row).description.isEmpty() ? std::optional(ui::colors::faint) : std::nullopt;
                    },
                    .tooltip = [line](int row) { return line(row).description; },
                    .tag = [line](int row) { return line(row).linked() ? l10n::text("linked_order") : QString(); },
                    .tagColor = ui::colors::aside,
                    .tagIcon = ui::Icon::Link,
                    .sortable = false};
  // The date is optional in an entry, and one without it shows a dash instead of being formatted.
  columns << Column{.title = heading("date"),
                    .width = 190,
                    .text = [line](int row) {
                      const std::optional<QString>& date = line(row).date;
                      return date ? LedgerTexts::moment(*date) : QStringLiteral("-");
                    },
                    .color = [](int) -> std::optional<QRgb> { return ui::colors::muted; },
                    .sortable = false};
  // Trailing alignment follows the layout direction, so amounts sit at the right edge in a
  // left-to-right language and at the left in a right-to-left one. The number function gives the
  // raw minor units, without the currency formatting of the text.
  columns << Column{.title = heading("amount"),
                    .width = 150,
                    .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                    .text = [this, line](int row) { return LedgerTexts::money(currency(), line(row).amount); },
                    .number = [line](int row) { return double(line(row).amount); },
                    .color = [line](int row) -> std::optional<QRgb> { return typeColor(line(row)); },
                    .bold = true,
                    .sortable = false};
  // The first string of each action is the identifier that actionTriggered hands back. The handler
  // below compares it with "view" and takes anything else as a deletion, so a further action needs
  // its own branch there.
  columns << Column{.title = heading("action"),
                    .kind = Column::Kind::Actions,
                    .width = 100,
                    .actions = {{"view", ui::Icon::Eye, ui::colors::accent, l10n::text("view_details")},
                                {"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete_entry")}},
                    .sortable = false};
  model_ = new AppTableModel(columns, this);
  table_ = new AppTableView(this);
  table_->setObjectName(QStringLiteral("ledgerTable"));
  table_->setModel(model_);
  // The rows are one page of a longer ledger, so sorting them here would order that page alone.
  table_->setSortingEnabled(false);
  table_->setAlternatingRowColors(true);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(table_, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    // The entry itself, not its place: the page may reload while a dialog is open.
    const LedgerLine entry = controller_->rows().at(row);
    if (action == QLatin1String("view")) {
      _showEntryDetailsDialog(entry);
    } else {
      _deleteEntry(entry);
    }
  });
}

// Redraws everything from the controller's state and keeps none of its own, so it can run at any
// time and any number of times. It must not start a load itself, since a load's changed signal
// leads back here.
void VendorLedgerScreen::rebuild() {
  const VendorLedgerController& ledger = *controller_;
  identity_->showBalance(LedgerTexts::money(currency(), ledger.balance().minorUnits()), ledger.balance().status());
  // The total comes from the controller's count, whereas the two sums cover just the entries of
  // the page in view, as their captions say.
  figures_->setFigures({StockUi::qty(double(ledger.total())), LedgerTexts::money(currency(), ledger.purchasesOnPage()),
                        LedgerTexts::money(currency(), ledger.paymentsOnPage())});
  figures_->setCaptions({l10n::text(LedgerFilterBar::typeLabelKey(ledger.type())), l10n::text("vnd_ui_on_this_page"),
                         l10n::text("vnd_ui_on_this_page")});
  filters_->showFilters(ledger.type(), ledger.from(), ledger.to());
  // The model is told only the new row count; the cells then fetch their contents through the
  // column functions. A count that differs from the controller's rows would let those functions
  // read past the list.
  model_->resetRows(int(ledger.rows().size()));
  // loading() is also true while an entry is being deleted, so the area is told the same then as
  // during a page load.
  tableArea_->showState(ledger.loading(), ledger.rows().isEmpty());
  const QPointer<VendorLedgerController> controller(controller_);
  // Wraps a controller method as a plain callback for the pager. It carries the method and not a
  // page number, so a click moves from the page the controller is on at that moment, not from the
  // one drawn here.
  const auto step = [controller](QCoro::Task<> (VendorLedgerController::*move)()) -> std::function<void()> {
    return [controller, move] {
      if (controller) {
        QCoro::Task<> loading = (controller.data()->*move)();
      }
    };
  };
  VendorPager::show(pager_, ledger.pager(), ledger.page(), ledger.total(), step(&VendorLedgerController::previousPage),
                    step(&VendorLedgerController::nextPage));
}

void VendorLedgerScreen::_showAddEntryDialog(const QString& type) {
  LedgerEntryDialog::open(this, *controller_, type, currency());
}

void VendorLedgerScreen::_showEntryDetailsDialog(const LedgerLine& line) {
  LedgerDetailsDialog::open(this, line, currency());
}

// Nothing is deleted until the dialog answers yes. The amount is marked left-to-right so that its
// digits and sign keep their order inside a right-to-left sentence.
void VendorLedgerScreen::_deleteEntry(const LedgerLine& line) {
  QCoro::Task<bool> asking = ConfirmDeleteDialog::ask(
      this, {.title = l10n::text("delete_ledger_entry_q"),
             .text = l10n::text("delete_entry_confirm", Named{{QStringLiteral("type"), line.type},
                                                         {QStringLiteral("amount"), l10n::leftToRight(line.amountText)}}),
             .icon = ui::Icon::Warning,
             .maxWidth = 460});
  // The deletion, once confirmed, is the controller's to finish.
  QCoro::connect(std::move(asking), this, [this, line](bool confirmed) {
    if (confirmed) {
      // The continuation is empty because the controller reports the outcome through its own
      // signals.
      QCoro::connect(controller_->deleteEntry(line), controller_, [] {});
    }
  });
}
