/*
 * Shows the contact-lens stock list and passes what the user does on to a
 * ContactLensListController, which holds the rows, selection, sorting, filter and paging. The
 * constructor creates the controller, builds the widgets and then links the controller's `changed`
 * signal to rebuild(), which copies the controller's state into the widgets. Table cells are not
 * stored: the column closures read the controller's current rows each time a cell is asked for.
 * Row actions open dialogs or the form page, and their answers go back to the controller. Some
 * callbacks can outlive the screen, so they hold it or the controller through a QPointer.
 */
#include "screens/inventory/contact_lenses/contact_lens_list_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/contact_lenses/contact_lens_details_dialog.h"
#include "screens/inventory/contact_lenses/contact_lens_display.h"
#include "screens/inventory/contact_lenses/contact_lens_form_page.h"
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/contact_lenses/model/contact_lens_states.h"
#include "screens/inventory/contact_lenses/update_contact_lens_stock_dialog.h"
#include "screens/inventory/frames/csv_export_step.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/stock_list/stock_list_answer.h"
#include "screens/inventory/stock_list/stock_list_header.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_list/stock_list_paging.h"
#include "screens/inventory/stock_list/stock_list_selection.h"
#include "screens/inventory/stock_list/stock_table_area.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pager.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

// Order matters here. The controller comes first because everything else reads it, and all four
// builders must finish before rebuild(), which uses the widget pointers without null checks. The
// signals are connected before the first fetch so that no change is missed, and rebuild() runs
// once by hand so the page has a defined look before any data arrives. Without a stored user id
// the controller gets an empty one, a note is shown and nothing is fetched.
ContactLensListScreen::ContactLensListScreen(FrameServices services, ContactLensListHooks hooks, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), hooks_(std::move(hooks)) {
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  controller_ = new ContactLensListController(services_.api, userId.value_or(QString()), this);
  setObjectName(QStringLiteral("contactLensListScreen"));
  QWidget* header = buildHeader();
  QWidget* kpis = buildKpis();
  QWidget* toolbar = buildToolbar();
  // The call returns the progress bar that rebuild() shows and hides, so progress_ is null until
  // this line has run.
  progress_ = StockListLayout::apply(this, header, {kpis, toolbar, buildTable()});

  connect(controller_, &ContactLensListController::changed, this, &ContactLensListScreen::rebuild);
  connect(controller_, &ContactLensListController::noted, this, [this](const InventoryNote& note) { showNote(this, note); });
  // The currency provider is optional. When it is there, a change of currency redraws the table,
  // since the price column asks for the currency each time it makes its text.
  if (services_.currency) {
    connect(services_.currency, &CurrencyProvider::currencyChanged, this, &ContactLensListScreen::rebuild);
  }
  rebuild();
  if (!userId) {
    // Queued, so the note appears from the event loop once the constructor has returned, not over
    // a half-made page. With `this` as the context, Qt drops the call if the screen is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this] { showNote(this, {l10n::text("user_id_not_found"), InventoryNote::Tone::Plain}); },
                              Qt::QueuedConnection);
    return;
  }
  // Nothing waits for this task. A QCoro coroutine runs on after its Task handle is gone, and the
  // screen picks up new state through `changed`.
  QCoro::Task<> loading = controller_->fetchContactLenses(0);
}

// The callbacks fall into two groups. Those the header itself runs capture `this`, as the header
// is a child of the screen; `reload` is handed to the import and the form page, which may call it
// later, so it checks a QPointer first.
QWidget* ContactLensListScreen::buildHeader() {
  const QPointer<ContactLensListScreen> self(this);
  const auto reload = [self] {
    if (self) {
      self->reloadFirstPage();
    }
  };
  header_ = new StockListHeader(
      {.titleKey = "contact_lens_inventory_title",
       .subtitleKey = "cln_ui_subtitle",
       .onBack = [this] { emit backRequested(); },
       .refresh = {.key = "refresh",
                   .icon = ui::Icon::Refresh,
                   .run = [this] { reloadFirstPage(); },
                   .name = QStringLiteral("refreshContactLenses")},
       .actions = {StockListAction::report("performance_analytics", this, hooks_.openPerformance),
                   StockListAction::import("bulk_import_xlsx", this, hooks_.openImport, reload),
                   {.key = "export_excel", .icon = ui::Icon::Download, .run = [this] { _exportToCsv(); }}},
       .add = {.key = "add_contact_lens_btn",
               .icon = ui::Icon::Plus,
               .run = [this, reload] { ContactLensFormPage::open(this, services_, std::nullopt, reload); },
               .name = QStringLiteral("addContactLens")},
       .labelledWidth = kLabelledActionsWidth},
      this);
  return header_;
}

bool ContactLensListScreen::headerShowsLabels() const { return header_->showsLabels(); }

// Goes back to page index 0. The refresh button, an import and a newly added lens use it, while an
// edit reloads the page the user is on (see editItem).
void ContactLensListScreen::reloadFirstPage() { QCoro::Task<> loading = controller_->fetchContactLenses(0); }

QWidget* ContactLensListScreen::buildKpis() {
  // The order of these four cards is fixed by position: setFigures() and setCaptions() in
  // rebuild() pass their values in the same order, so a card moved here must be moved there too.
  kpis_ = new StockListKpis({{"contact_lenses", ui::Icon::Eye, ui::colors::accent},
                             {"cln_ui_kpi_units", ui::Icon::Cube, ui::colors::success},
                             {"cln_ui_kpi_low_out", ui::Icon::Warning, ui::colors::warning},
                             {"cln_ui_kpi_expiry", ui::Icon::Calendar, ui::colors::danger}},
                            this);
  return kpis_;
}

QWidget* ContactLensListScreen::buildToolbar() {
  auto* bar = new QWidget(this);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  // The text goes to the controller and nothing is filtered here; the table changes only when the
  // controller reports it.
  auto* search = new AppSearchField(l10n::text("search_lens_by_brand_hint"),
                                    [this](const QString& text) { controller_->searchChanged(text); }, bar);
  search->setObjectName(QStringLiteral("contactLensSearch"));
  row->addWidget(search, 1);
  // The button gets no text here. rebuild() writes the chosen type on it, and the fixed width
  // below keeps the search field from changing size as that text changes.
  typeFilter_ = new QToolButton(bar);
  typeFilter_->setObjectName(QStringLiteral("lensTypeFilter"));
  typeFilter_->setPopupMode(QToolButton::InstantPopup);
  typeFilter_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  typeFilter_->setIcon(ui::icon(ui::Icon::Filter));
  typeFilter_->setFixedWidth(240);
  auto* menu = new QMenu(typeFilter_);
  // The entry shows the translated name, but the closure keeps its own copy of the untranslated
  // type, which is what the controller compares and filters by. The display language therefore
  // never reaches the filter.
  for (const QString& type : ContactLensOptions::filterTypes()) {
    QAction* entry = menu->addAction(ContactLensDisplay::translateType(type));
    connect(entry, &QAction::triggered, this, [this, type] { QCoro::Task<> loading = controller_->chooseType(type); });
  }
  typeFilter_->setMenu(menu);
  row->addWidget(typeFilter_);
  column->addLayout(row);
  return bar;
}

// Builds the columns as closures over the controller, then the model, the view, the selection
// banner and the pager. Column positions carry meaning: the sorting code here and in rebuild()
// converts between them and the controller's sort columns, so adding or moving a column means
// changing both.
QWidget* ContactLensListScreen::buildTable() {
  using Column = AppTableColumn;
  // `row` is an index into the rows now loaded, and at() needs it in range. rebuild() keeps this
  // true by resetting the model's row count from the same list.
  const auto item = [this](int row) -> const ContactLensItemCL& { return controller_->rows().at(row); };
  // Turns a reader of a lens into a reader of a row number. `item` and `read` are captured by
  // value because the closures live on in the model after this function returns.
  const auto text = [item](std::function<QString(const ContactLensItemCL&)> read) {
    return [item, read](int row) { return read(item(row)); };
  };
  QList<Column> columns;
  // Ticks are looked up by lens id, not row number, so a tick stays with its lens when sorting or
  // paging puts another lens in that row.
  columns << Column{.kind = Column::Kind::Check,
                    .width = 48,
                    .checked = [this, item](int row) { return controller_->selection().contains(item(row).id); },
                    .setChecked = [this, item](int row, bool checked) { controller_->setSelected(item(row).id, checked); },
                    .allChecked = [this] { return controller_->allInViewSelected(); },
                    .setAllChecked = [this](bool checked) { controller_->setAllSelected(checked); },
                    .sortable = false};
  columns << Column{.title = l10n::text("brand_col").toUpper(),
                    .kind = Column::Kind::Badge,
                    .width = 230,
                    .text = text([](const ContactLensItemCL& lens) {
                      // Colour and material are added only when present and not blank. Brand
                      // "Iris" with colour "Blue" and a material of spaces gives "Iris  ·  Blue";
                      // with neither, the brand stands alone.
                      QStringList details;
                      for (const std::optional<QString>& detail : {lens.color, lens.material}) {
                        if (detail && !detail->trimmed().isEmpty()) {
                          details << *detail;
                        }
                      }
                      return details.isEmpty() ? lens.brand : lens.brand + QStringLiteral("  ·  ") + details.join(QStringLiteral(" · "));
                    }),
                    .mark = text([](const ContactLensItemCL& lens) {
                      // left(1) of an empty brand would leave the badge blank, so a fixed letter
                      // stands in.
                      return lens.brand.isEmpty() ? QStringLiteral("C") : lens.brand.left(1).toUpper();
                    }),
                    .sortable = false};
  columns << Column{.title = l10n::text("type_col").toUpper(),
                    .kind = Column::Kind::Pill,
                    .width = 130,
                    .text = text([](const ContactLensItemCL& lens) {
                      // A missing type and an empty one are treated alike: a dash here, and no
                      // colour in the closure below, which makes the same test.
                      const QString type = lens.lensType.value_or(QString());
                      return type.isEmpty() ? QStringLiteral("—") : ContactLensDisplay::translateType(type);
                    }),
                    .color = [item](int row) -> std::optional<QRgb> {
                      if (item(row).lensType.value_or(QString()).isEmpty()) {
                        return std::nullopt;
                      }
                      return ui::colors::accent;
                    },
                    .sortable = false};
  // Adds one optical column for the member it is given. `columns` is taken by reference because
  // the helper runs at once, while the inner closure copies `field`, as it outlives the helper.
  // The titles are the same in every language.
  const auto measure = [&](const char* title, std::optional<QString> ContactLensItemCL::*field) {
    columns << Column{.title = QString::fromLatin1(title),
                      .width = 80,
                      .text = text([field](const ContactLensItemCL& lens) { return ContactLensDisplay::measure(lens.*field); }),
                      .sortable = false};
  };
  measure("SPH", &ContactLensItemCL::sph);
  measure("CYL", &ContactLensItemCL::cyl);
  measure("BC", &ContactLensItemCL::baseCurve);
  measure("DIA", &ContactLensItemCL::diameter);
  columns << Column{.title = l10n::text("stock_col").toUpper(),
                    .kind = Column::Kind::Pill,
                    .width = 170,
                    .text = text([this](const ContactLensItemCL& lens) {
                      // The held change is looked up by lens id when the cell is read, so the pill
                      // reflects both the stored quantity and that change. The colour closure
                      // passes the same two values, which keeps text and colour in step.
                      return ContactLensDisplay::stockPill(lens.quantity, controller_->heldChange(lens.id)).text;
                    }),
                    .color = [this, item](int row) -> std::optional<QRgb> {
                      const ContactLensItemCL& lens = item(row);
                      return ContactLensDisplay::stockPill(lens.quantity, controller_->heldChange(lens.id)).color;
                    },
                    .sortable = false};
  columns << Column{.title = l10n::text("price_col").toUpper(),
                    .width = 110,
                    .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                    .text = text([this](const ContactLensItemCL& lens) {
                      return ContactLensStates::money(StockUi::currency(services_.currency), lens.price);
                    }),
                    .sortable = false};
  columns << Column{.title = l10n::text("expiry_date_label").toUpper(),
                    .kind = Column::Kind::Pill,
                    .width = 120,
                    .text = text([](const ContactLensItemCL& lens) {
                      // expiryPill() may give nothing; the cell then shows a dash and the colour
                      // closure returns no colour.
                      const auto pill = ContactLensDisplay::expiryPill(lens.expiryDate);
                      return pill ? pill->text : QStringLiteral("—");
                    }),
                    .color = [item](int row) -> std::optional<QRgb> {
                      const auto pill = ContactLensDisplay::expiryPill(item(row).expiryDate);
                      return pill ? std::optional(pill->color) : std::nullopt;
                    },
                    .sortable = false};
  // The first string of each action is its id, and the actionTriggered handler below compares
  // against it. An id changed in only one of the two places would leave its button doing nothing.
  columns << Column{.title = l10n::text("actions_col").toUpper(),
                    .kind = Column::Kind::Actions,
                    .width = 200,
                    .actions = {{"view", ui::Icon::Eye, ui::colors::accent, l10n::text("view")},
                                {"edit", ui::Icon::Pencil, ContactLensDisplay::kPurple, l10n::text("edit")},
                                {"stock", ui::Icon::Cube, ui::colors::success, l10n::text("update_stock_tooltip")},
                                {"barcode", ui::Icon::Barcode, ui::colors::muted, l10n::text("barcode_tooltip")},
                                {"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete_tooltip")}},
                    .sortable = false};
  model_ = new AppTableModel(columns, this);
  table_ = new AppTableView(this);
  table_->setObjectName(QStringLiteral("contactLensTable"));
  table_->setModel(model_);
  // The view must not sort by itself, since it holds only the rows now loaded. The headers stay
  // clickable so that sectionClicked still fires and the controller can do the sorting.
  table_->setSortingEnabled(false);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->horizontalHeader()->setSectionsClickable(true);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Section 0 is the tick box, so the controller's sort columns start one lower: a click on
    // stock, section 7, calls sortBy(6). Brand to price are sections 1 to 8; a click on expiry (9)
    // or actions (10) is ignored.
    if (section >= 1 && section <= 8) {
      QCoro::Task<> sorting = controller_->sortBy(section - 1);
    }
  });
  connect(table_, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    // Copied, not referenced: the handlers open dialogs and pages, and the controller may replace
    // its rows while they are open.
    const ContactLensItemCL lens = controller_->rows().at(row);
    if (action == QLatin1String("view")) {
      _viewItem(lens);
    } else if (action == QLatin1String("edit")) {
      editItem(lens);
    } else if (action == QLatin1String("stock")) {
      _updateStock(lens);
    } else if (action == QLatin1String("barcode") && hooks_.openLabels) {
      // Reached only when the hook is set; without it the barcode button does nothing. The saving
      // callback gets the controller as a QPointer, which turns null if the controller is
      // destroyed before the labels are done.
      hooks_.openLabels(this, lens, CodeSaving::through(QPointer(controller_), lens.id));
    } else if (action == QLatin1String("delete")) {
      _deleteSingleItem(lens);
    }
  });

  auto* card = new QWidget(this);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  banner_ = new StockListSelection({.name = QStringLiteral("selectionBanner"),
                                    .countText = [](qsizetype count) {
                                      return l10n::plural("contact_lenses_selected", count,
                                                          {l10n::leftToRight(QString::number(count))});
                                    },
                                    .deleteName = QStringLiteral("deleteSelectedContactLenses"),
                                    .deleteIcon = ui::Icon::Eraser,
                                    .tick = true,
                                    .onDelete = [this] { _deleteSelectedItems(); }},
                                   card);
  layout->addWidget(banner_);
  tableArea_ = new StockTableArea(table_, l10n::text("no_contact_lenses_found"), ui::Icon::Eye, card);
  layout->addWidget(tableArea_, 1);
  // Starts with empty parameters; rebuild() supplies the real range and buttons.
  pager_ = new AppPager({}, card);
  layout->addWidget(pager_);
  return card;
}

// Brings every changing part of the page in line with the controller. It can run at any time after
// construction and as often as needed, because it reads everything afresh and keeps nothing
// between calls.
void ContactLensListScreen::rebuild() {
  const ContactLensListController& list = *controller_;
  progress_->setVisible(list.loading());
  // Must follow each change of the rows, or the cell closures would be asked for rows that the
  // controller no longer has.
  model_->resetRows(int(list.rows().size()));
  tableArea_->showState(list.loading(), list.rows().isEmpty());
  QHeaderView* heading = table_->horizontalHeader();
  heading->setSortIndicatorShown(list.sortColumn().has_value());
  if (list.sortColumn()) {
    // The reverse of the click handler's `section - 1`: sort column 6 marks section 7. Setting the
    // indicator does not emit sectionClicked, so this cannot start another sort.
    heading->setSortIndicator(*list.sortColumn() + 1, list.sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  const bool filtered = list.typeFilter() != QLatin1String(ContactLensOptions::kAllTypes);
  typeFilter_->setText(ContactLensDisplay::translateType(list.typeFilter()));
  typeFilter_->setProperty("tone", filtered ? QStringLiteral("accent") : QString());
  // Qt does not restyle a widget when a dynamic property changes. Unpolishing and polishing again
  // makes the style sheet look at the new `tone`.
  typeFilter_->style()->unpolish(typeFilter_);
  typeFilter_->style()->polish(typeFilter_);
  banner_->setCount(list.selection().size());

  const auto qty = [](qint64 value) { return StockUi::qty(double(value)); };
  // Two cards show sums whose parts appear in the captions: 3 low and 2 out give the figure 5,
  // with 3 and 2 passed to the text below it.
  kpis_->setFigures({qty(list.total()), qty(list.units()), qty(list.lowCount() + list.outCount()),
                     qty(list.expiredCount() + list.expiringSoonCount())});
  kpis_->setCaptions({l10n::text("cln_ui_kpi_total_sub"), l10n::plural("stk_items_count", list.rows().size(), {qty(list.rows().size())}),
                      l10n::text("stk_low_out", {qty(list.lowCount()), qty(list.outCount())}),
                      l10n::text("cln_ui_expired_soon", {qty(list.expiredCount()), qty(list.expiringSoonCount())})});
  pager_->setParams(stockListPaging(controller_, {.from = list.firstRow(),
                                                  .to = list.lastRow(),
                                                  .total = list.total(),
                                                  .hasPrevious = list.hasPrevious(),
                                                  .hasNext = list.hasNext(),
                                                  .rowsPerPage = list.rowsPerPage()}));
}

// Both callbacks act on the lens the dialog hands back, not on the `item` passed in, and do
// nothing once the screen is gone.
void ContactLensListScreen::_viewItem(const ContactLensItemCL& item) {
  const QPointer<ContactLensListScreen> self(this);
  ContactLensDetailsDialog::show(this, services_, item, {.updateStock = [self](const ContactLensItemCL& lens) {
                                                           if (self) {
                                                             self->_updateStock(lens);
                                                           }
                                                         },
                                                         .edit = [self](const ContactLensItemCL& lens) {
                                                           if (self) {
                                                             self->editItem(lens);
                                                           }
                                                         }});
}

void ContactLensListScreen::editItem(const ContactLensItemCL& item) {
  // The page index is read when the callback runs, not when the form opens, so the list reloads
  // whichever page it is on by then. Only the controller is needed for that, so it is what the
  // QPointer guards.
  ContactLensFormPage::open(this, services_, item, [controller = QPointer(controller_)] {
    if (controller) {
      QCoro::Task<> loading = controller->fetchContactLenses(controller->pageIndex());
    }
  });
}

void ContactLensListScreen::_updateStock(const ContactLensItemCL& item) {
  // The closure keeps its own copy of the lens, because the answer comes later. It reads `change`
  // without a test, so it must run only when the dialog gave a result.
  stockListAfterAnswer(UpdateContactLensStockDialog::ask(this, item), controller_,
                       [item](ContactLensListController& list, const std::optional<ContactLensStockUpdateResult>& change) {
                         return list.applyStockChange(item, change->change);
                       });
}

void ContactLensListScreen::_deleteSingleItem(const ContactLensItemCL& item) {
  // The bool is ignored, so this closure counts on being run only after a yes.
  stockListAfterAnswer(
      ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_contact_lens_title"),
                                      .text = l10n::text("delete_contact_lens_confirm",
                                                         {item.brand, item.lensType.value_or(QString())})}),
      controller_, [item](ContactLensListController& list, bool) { return list.deleteOne(item); });
}

void ContactLensListScreen::_deleteSelectedItems() {
  // An empty selection ends here, before a dialog asking about 0 lenses could open.
  if (controller_->selection().isEmpty()) {
    return;
  }
  // Used for the question's wording and plural form only. deleteSelected() takes no ids, so it
  // works on the selection as it stands when the answer arrives.
  const qsizetype count = controller_->selection().size();
  stockListAfterAnswer(
      ConfirmDeleteDialog::ask(
          this, {.title = l10n::text("delete_selected_contact_lenses_title"),
                 .text = l10n::plural("delete_selected_contact_lenses_confirm", count, {QString::number(count)}),
                 .icon = ui::Icon::Eraser}),
      controller_, [](ContactLensListController& list, bool) { return list.deleteSelected(); });
}

void ContactLensListScreen::_exportToCsv() {
  // The table is taken from the controller before the export step starts, so the step works on the
  // list as it was at the click.
  CsvExportStep::run(this, services_.fileDialogs, controller_->csvTable(), QStringLiteral("contact_lenses_inventory.csv"), "no_contact_lenses_to_export");
}
