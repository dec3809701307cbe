#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "plugins/result.h"

// The account statement of sale and expense records (as "/api/sales" lists them) as A4
// PDF bytes, for the period from `from` to `to` (from the opening and up to today when
// not given). The shop's name comes from the settings (its default is stored there on a
// first run). Writes no file. Fails with a sentence for records it cannot read and for a
// document that could not be painted.
Result<QByteArray, QString> generateBankStatementPdf(const QString& currency, const std::optional<QDate>& from,
                                                     const nlohmann::ordered_json& records,
                                                     const std::optional<QDate>& to);
