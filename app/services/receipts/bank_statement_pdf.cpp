/*
 * Makes the account statement in two steps: the words are gathered from settings, translations and
 * today's date, then the records are parsed, laid out and painted into PDF bytes. The second step
 * gets its words and currency as arguments and does not go back to the settings for them.
 * Unreadable records end it before any layout is made.
 */
#include "services/receipts/bank_statement_pdf.h"

#include <memory>

#include <QImage>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/documents/pdf_document_writer.h"
#include "services/documents/pdf_theme.h"
#include "services/receipts/roll_document.h"

namespace {

const QString kDayPattern = QStringLiteral("dd/MM/yyyy");

QString statementShopName() {
  SettingsStore& settings = SettingsStore::instance();
  const QString fallback = QStringLiteral("ZELVANO ZODUZA");
  // The default is written only while the key is absent. A key that is present but yields no value
  // gives the same name without storing it.
  if (!settings.contains(keys::shopNameTwin)) {
    settings.set(keys::shopNameTwin, fallback);
    return fallback;
  }
  return settings.get(keys::shopNameTwin).value_or(fallback);
}

}  // namespace

StatementLayout::Texts statementTexts(const std::optional<QDate>& from, const std::optional<QDate>& to) {
  // Called for its effect alone, which is to have the fonts loaded here, before the painting that
  // may run on another thread.
  PdfTheme::get();
  // Read once, so that the end of an open period and the generation date agree even when midnight
  // passes in between.
  const QDate today = QDate::currentDate();
  return {.shopName = statementShopName(),
          .subtitle = l10n::text("official_audit_ledger"),
          .title = l10n::text("account_statement"),
          .period = l10n::text("statement_period", {from ? from->toString(kDayPattern) : QStringLiteral("Opening"),
                                                    to.value_or(today).toString(kDayPattern)}),
          .generated = l10n::text("generated_on", QStringList{today.toString(kDayPattern)}),
          .inflow = l10n::text("total_inflow"),
          .outflow = l10n::text("total_outflow"),
          .net = l10n::text("net_closing_cash"),
          .logTitle = l10n::text("transaction_log_sheet"),
          .columns = {l10n::text("table_date"), l10n::text("serial_number"), l10n::text("description_name"),
                      l10n::text("voucher_type"), l10n::text("amount_in_out")}};
}

Result<QByteArray, QString> renderStatementPdf(const QString& currency, const StatementLayout::Texts& texts,
                                               const nlohmann::ordered_json& records) {
  Result<AccountStatement, QString> statement = AccountStatement::read(records);
  if (!statement) {
    return statement.error();
  }
  // The layout gets the address of this page, so it is declared first and thus destroyed after the
  // layout.
  QImage measuring = RollDocument::measuringPage();
  // Shared by the page painter, which the writer calls once per page.
  const auto layout = std::make_shared<StatementLayout>(std::move(statement.value()), texts, currency, &measuring);
  // The page count is taken before painting starts. The closure holds its own share of the layout,
  // which keeps it alive for as long as the document can be painted.
  const plugins::PagedDocument document{
      .pageSize = QPageSize(QPageSize::A4),
      .pageCount = layout->pageCount(),
      .paintPage = [layout](QPainter& painter, int page) { layout->paintPage(painter, page); }};
  std::optional<QByteArray> pdf = PdfDocumentWriter::write(document, texts.title);
  // The empty result carries no reason, so a fixed sentence stands in for one.
  if (!pdf) {
    return QStringLiteral("the statement could not be painted");
  }
  return std::move(*pdf);
}

Result<QByteArray, QString> generateBankStatementPdf(const QString& currency, const std::optional<QDate>& from,
                                                     const nlohmann::ordered_json& records,
                                                     const std::optional<QDate>& to) {
  // The words are built before the records are read, so a first run stores the default shop name
  // even when the records then fail.
  return renderStatementPdf(currency, statementTexts(from, to), records);
}
