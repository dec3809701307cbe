/*
 * Shows the financial audit for a chosen period and prints it as a PDF. User input goes to the
 * model, which fetches and emits changed(); render() then redraws the selector, subtitle, spinner,
 * failure banner and figures from the model's state. The figures widget is never updated in place:
 * it is deleted and built anew, and its QPointer tells whether one exists. The constructor must
 * build the widgets and connect changed() before the first refresh, because that refresh emits at
 * once. An export waits on the fetch that was current when it was pressed.
 */
#include "screens/inventory/inventory_report/stock_financial_report_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "screens/inventory/inventory_report/stock_financial_pdf.h"
#include "screens/inventory/inventory_report/stock_financial_range_dialog.h"
#include "screens/inventory/inventory_report/stock_financial_report_body.h"
#include "screens/inventory/inventory_report/stock_financial_report_model.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"

// The model is built from services_.api, so services_ has to be initialised before model_.
StockFinancialReportScreen::StockFinancialReportScreen(FrameServices services, StockFinancialPeriod::Clock clock,
                                                       QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      model_(new StockFinancialReportModel(services_.api, std::move(clock), this)) {
  setObjectName(QStringLiteral("stockFinancialReportScreen"));
  refresh_ = new StockHeaderButton(QString(), ui::Icon::Refresh, [this] { model_->_refreshReport(); }, false);
  refresh_->setToolTip(l10n::text("refresh_audit_data"));
  export_ = new StockHeaderButton(l10n::text("export_pdf"), ui::Icon::FileText, [this] { exportPdf(); }, true);
  // periodSelector() runs while the header's actions are listed and sets period_, so the combo box
  // exists before render() first calls showPeriod().
  header_ = new StockPageHeader({.title = l10n::text("stock_financial_cogs_audit"),
                                 .icon = ui::Icon::Building,
                                 .onBack = [this] { emit backRequested(); },
                                 .actions = {periodSelector(), refresh_, export_}},
                                this);

  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(20, 20, 20, 24);
  column_->setSpacing(16);
  failure_ = new StockBanner(l10n::text("stk_load_failed"), ui::Icon::Cloud, ui::colors::danger, content);
  spinner_ = new BusySpinner(240, 36, content);
  column_->addWidget(failure_);
  column_->addWidget(spinner_);
  // The stretch stays last and takes the spare height, which keeps the banner, spinner and figures
  // at the top.
  column_->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(new ClearScrollArea(content, this), 1);

  connect(model_, &StockFinancialReportModel::changed, this, &StockFinancialReportScreen::render);
  if (services_.currency != nullptr) {
    // The figures are written anew in the new symbol.
    connect(services_.currency, &CurrencyProvider::currencyChanged, this, [this] {
      // Deleting the body clears the QPointer, so render() finds none and builds one with the new
      // symbol. During a fetch there is no body, and the delete does nothing.
      delete body_;
      render();
    });
  }
  // The refresh emits changed() before it returns, so this call also does the first render, with
  // the spinner showing.
  model_->_refreshReport();
}

QWidget* StockFinancialReportScreen::periodSelector() {
  auto* box = new DecoratedFrame({.fill = Qt::white, .radius = 10});
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 2, 6, 2);
  row->setSpacing(6);
  row->addWidget(new IconTile(ui::Icon::Calendar,
                              {.side = 18, .glyph = QColor::fromRgba(ui::colors::ink), .glyphPixels = 16}, box));
  period_ = new QComboBox(box);
  period_->setObjectName(QStringLiteral("stockFinancialPeriod"));
  period_->setFrame(false);
  for (const QString& value : StockFinancialPeriod::values()) {
    // The translated label is only for show; the period's own value travels as item data and is
    // what the slot reads back.
    period_->addItem(Localizer::instance().text(StockFinancialPeriod::labelKey(value)), value);
  }
  row->addWidget(period_);
  // QComboBox emits activated only for a user's choice. When showPeriod() sets the index from the
  // model, no new fetch starts.
  connect(period_, &QComboBox::activated, this,
          [this](int index) { _handlePeriodChange(period_->itemData(index).toString()); });
  return box;
}

void StockFinancialReportScreen::_handlePeriodChange(const QString& value) {
  if (value == StockFinancialPeriod::kCustomRange) {
    askCustomRange();
    return;
  }
  model_->_handlePeriodChange(value);
}

void StockFinancialReportScreen::askCustomRange() {
  // The selector shows the period in force until the dialog answers.
  showPeriod();
  QCoro::Task<std::optional<StockFinancialPeriod::Range>> asking =
      StockFinancialRangeDialog::ask(this, model_->start(), model_->end(), model_->now());
  // No range means the dialog was dismissed: the model is not touched, and the selector already
  // shows the old period again.
  QCoro::connect(std::move(asking), this, [this](const std::optional<StockFinancialPeriod::Range>& range) {
    if (range) {
      model_->_handlePeriodChange(StockFinancialPeriod::kCustomRange, *range);
    }
  });
}

void StockFinancialReportScreen::showPeriod() {
  period_->setCurrentIndex(static_cast<int>(StockFinancialPeriod::values().indexOf(model_->period())));
}

void StockFinancialReportScreen::render() {
  showPeriod();
  header_->subtitleLabel()->setText(StockFinancialPeriod::subtitle(model_->period(), model_->start(), model_->end()));
  const bool loading = model_->isLoading();
  spinner_->setVisible(loading);
  failure_->setVisible(!loading && model_->hasFailed());
  // Figures go as soon as a fetch starts and stay away after a failed one, as the model then holds
  // no audit. The screen shows the banner alone in that case.
  if (loading || !model_->audit()) {
    delete body_;
    return;
  }
  if (!body_) {
    body_ = new StockFinancialReportBody(*model_->audit(), StockUi::currency(services_.currency));
    // The place is counted from the spinner, which puts the figures under it and above the
    // trailing stretch.
    column_->insertWidget(column_->indexOf(spinner_) + 1, body_);
  }
}

void StockFinancialReportScreen::exportPdf() {
  // Period and dates are copied now, since the user may choose another period before the fetch
  // answers. The printed title then still belongs to the audit that was waited for.
  const QString period = model_->period();
  const QString start = model_->start();
  const QString end = model_->end();
  // whenSettled() takes a plain callback with no context object, so the callback itself has to
  // check that the screen still lives. A Load that is already settled runs it at once, before
  // exportPdf() returns.
  QPointer<StockFinancialReportScreen> self(this);
  model_->current()->whenSettled([self, period, start, end](const StockFinancialReportModel::AuditResult& result) {
    // Nothing to print from a fetch that failed.
    if (self && result) {
      self->_exportPdfReport(result.value(), period, start, end);
    }
  });
}

void StockFinancialReportScreen::_exportPdfReport(const FinancialAudit& audit, const QString& period,
                                                  const QString& start, const QString& end) {
  if (services_.printer == nullptr) {
    return;
  }
  // One reading of the clock serves both the page and the job name, so the two cannot fall on
  // different days around midnight.
  const QDateTime now = model_->now();
  plugins::PagedDocument document = StockFinancialPdf::document(
      StockFinancialPdf::contentOf(audit, {.value = period, .start = start, .end = end},
                                   StockUi::currency(services_.currency), SettingsStore::instance(), now));
  services_.printer->print(this, StockFinancialPdf::jobName(now.date()), document);
}
