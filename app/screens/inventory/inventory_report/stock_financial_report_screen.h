#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/inventory_report/stock_financial_period.h"

class BusySpinner;
class QComboBox;
class QVBoxLayout;
class StockBanner;
class StockFinancialReportBody;
class StockFinancialReportModel;
class StockHeaderButton;
class StockPageHeader;
struct FinancialAudit;

// The realised stock financial report: for the chosen period what the shop sold and what
// its unsold stock is worth, per category too, from the backend's financial audit; the
// same figures print as a one-page PDF. A failed fetch shows the red banner over the
// figures fetched before; the export waits for the fetch current when it is pressed and
// does nothing after a failed one. Money follows the shop's currency as it changes.
class StockFinancialReportScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit StockFinancialReportScreen(FrameServices services,
                                      StockFinancialPeriod::Clock clock = &QDateTime::currentDateTime,
                                      QWidget* parent = nullptr);

  StockFinancialReportModel& model() const { return *model_; }
  StockPageHeader* header() const { return header_; }
  QComboBox* periodBox() const { return period_; }
  StockHeaderButton* refreshButton() const { return refresh_; }
  StockHeaderButton* exportButton() const { return export_; }
  // Shown while a fetch runs.
  BusySpinner* spinner() const { return spinner_; }
  // The red "stk_load_failed" banner, shown while the newest fetch has failed.
  StockBanner* failureBanner() const { return failure_; }
  // The figures of the last audit fetched; null before one arrived and while loading.
  StockFinancialReportBody* body() const { return body_; }

  // The period selector's choice; "Custom Range" asks for the dates first and keeps
  // everything as it was when the dialog is dismissed.
  void _handlePeriodChange(const QString& value);
  // Waits for the current fetch and prints its audit.
  void exportPdf();
  // Builds the report's page from `audit` and hands it to the print dialog.
  void _exportPdfReport(const FinancialAudit& audit, const QString& period, const QString& start,
                        const QString& end);

 signals:
  void backRequested();

 private:
  QWidget* periodSelector();
  void askCustomRange();
  void render();
  void showPeriod();

  FrameServices services_;
  StockFinancialReportModel* model_;
  StockPageHeader* header_ = nullptr;
  QComboBox* period_ = nullptr;
  StockHeaderButton* refresh_ = nullptr;
  StockHeaderButton* export_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  BusySpinner* spinner_ = nullptr;
  StockBanner* failure_ = nullptr;
  QPointer<StockFinancialReportBody> body_;
};
