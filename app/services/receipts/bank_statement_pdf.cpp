#include "services/receipts/bank_statement_pdf.h"

#include <memory>

#include <QImage>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/documents/pdf_document_writer.h"
#include "services/receipts/roll_document.h"
#include "services/receipts/statement_layout.h"

namespace {

const QString kDayPattern = QStringLiteral("dd/MM/yyyy");

QString shopName() {
  SettingsStore& settings = SettingsStore::instance();
  const QString fallback = QStringLiteral("ZELVANO ZODUZA");
  if (!settings.contains(keys::shopNameTwin)) {
    settings.set(keys::shopNameTwin, fallback);
    return fallback;
  }
  return settings.get(keys::shopNameTwin).value_or(fallback);
}

}  // namespace

Result<QByteArray, QString> generateBankStatementPdf(const QString& currency, const std::optional<QDate>& from,
                                                     const nlohmann::ordered_json& records,
                                                     const std::optional<QDate>& to) {
  Result<AccountStatement, QString> statement = AccountStatement::read(records);
  if (!statement) {
    return statement.error();
  }
  const QDate today = QDate::currentDate();
  const StatementLayout::Heading heading{
      .shopName = shopName(),
      .period = l10n::text("statement_period", {from ? from->toString(kDayPattern) : QStringLiteral("Opening"),
                                                to.value_or(today).toString(kDayPattern)}),
      .generated = l10n::text("generated_on", QStringList{today.toString(kDayPattern)})};
  QImage measuring = RollDocument::measuringPage();
  // Shared by the page painter, which the writer calls once per page.
  const auto layout = std::make_shared<StatementLayout>(std::move(statement.value()), heading, currency, &measuring);
  const plugins::PagedDocument document{
      .pageSize = QPageSize(QPageSize::A4),
      .pageCount = layout->pageCount(),
      .paintPage = [layout](QPainter& painter, int page) { layout->paintPage(painter, page); }};
  std::optional<QByteArray> pdf = PdfDocumentWriter::write(document, l10n::text("account_statement"));
  if (!pdf) {
    return QStringLiteral("the statement could not be painted");
  }
  return std::move(*pdf);
}
