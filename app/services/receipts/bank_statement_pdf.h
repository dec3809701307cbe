#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "plugins/result.h"
#include "services/receipts/statement_layout.h"

// The account statement of sale and expense records (as "/api/sales" lists them) as A4
// PDF bytes, for the period from `from` to `to` (from the opening and up to today when
// not given). Writes no file. Fails with a sentence for records it cannot read and for a
// document that could not be painted.
Result<QByteArray, QString> generateBankStatementPdf(const QString& currency, const std::optional<QDate>& from,
                                                     const nlohmann::ordered_json& records,
                                                     const std::optional<QDate>& to);

// The two halves of it, for a caller that paints the pages away from the UI thread:
// the words, read on the UI thread (the shop's name from the settings, whose default is
// stored there on a first run, and the translations; the fonts are loaded with them),
// and the document, painted on any thread.
StatementLayout::Texts statementTexts(const std::optional<QDate>& from, const std::optional<QDate>& to);
Result<QByteArray, QString> renderStatementPdf(const QString& currency, const StatementLayout::Texts& texts,
                                               const nlohmann::ordered_json& records);
