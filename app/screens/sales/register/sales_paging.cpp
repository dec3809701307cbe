/*
 * Derives the paging bar's row range and labels from page, limit and total, without storing
 * anything.
 */
#include "screens/sales/register/sales_paging.h"

#include <algorithm>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"

namespace {

QString number(qint64 value) { return l10n::leftToRight(QString::number(value)); }

}  // namespace

const QList<int> SalesPaging::kSizes{10, 20, 50, 100};

// Widened to 64 bits before multiplying. Page 2 of 10 rows starts at 2 * 10 + 1 = 21.
qint64 SalesPaging::firstRow() const { return total == 0 ? 0 : qint64(page) * limit + 1; }

// With 25 rows in total, page 2 would end at 30 and is cut to 25.
qint64 SalesPaging::lastRow() const { return total == 0 ? 0 : std::clamp<qint64>(qint64(page + 1) * limit, 1, total); }

QString SalesPaging::rangeText() const {
  return l10n::text("showing_items", {number(firstRow()), number(lastRow()), number(total)});
}

QString SalesPaging::pageText() const { return l10n::text("page", {number(page + 1)}); }

QString SalesPaging::sizeText(int size) { return l10n::text("per_page", {number(size)}); }

std::optional<int> SalesPaging::chosenSize(int size) const {
  return size == limit ? std::nullopt : std::optional(size);
}
