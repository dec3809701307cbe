/*
 * Holds the rows of a sale and keeps bill, discount and net payable consistent in minor units. A
 * row change goes through recompute, which sums the lines, limits the discount and derives the
 * net. A footer edit instead fixes one of the two amounts and derives the other from it. Both ways
 * end in publishTotals, which rewrites the derived texts and signals listeners. Before saving,
 * items() separates rows that can be listed from those that need correcting.
 */
#include "screens/sales/sale_form/sale_form_model.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "services/settings/tax_service.h"

namespace {

// An amount that cannot be held in minor units becomes 0.
qint64 minorOf(double units) { return TypedMoney::fromUnits(units).value_or(0); }

double unitsOf(qint64 minorUnits) { return TypedMoney::units(minorUnits); }

std::optional<qint64> wholeOf(const QString& text) { return json_values::wholeNumberText(text); }

}  // namespace

SaleFormModel::SaleFormModel(QObject* parent) : QObject(parent) { addRow(); }

// The pointer is valid only until rows are added or removed, since the list may move its elements.
const SaleRow* SaleFormModel::row(int id) const {
  const auto found = std::find_if(rows_.cbegin(), rows_.cend(), [id](const SaleRow& row) { return row.id == id; });
  return found == rows_.cend() ? nullptr : &*found;
}

SaleRow* SaleFormModel::find(int id) { return const_cast<SaleRow*>(std::as_const(*this).row(id)); }

int SaleFormModel::addRow() {
  // Ids keep counting up and are not reused, even after reset, so an old id cannot reach a newer
  // row.
  rows_.append(SaleRow{.id = nextId_++});
  emit rowsChanged();
  return rows_.last().id;
}

void SaleFormModel::removeRow(int id) {
  if (rows_.removeIf([id](const SaleRow& row) { return row.id == id; }) > 0) {
    emit rowsChanged();
    recompute();
  }
}

void SaleFormModel::setName(int id, const QString& text) {
  if (SaleRow* row = find(id)) {
    row->name = text;
    // A mark describes the row as items() last saw it, so an edit clears it until the next check.
    row->mark = SaleRow::Mark::None;
    emit rowChanged(id);
    recompute();
  }
}

void SaleFormModel::setPrice(int id, const QString& text) {
  if (SaleRow* row = find(id)) {
    row->price = text;
    row->mark = SaleRow::Mark::None;
    emit rowChanged(id);
    recompute();
  }
}

void SaleFormModel::setQuantity(int id, const QString& text) {
  if (SaleRow* row = find(id)) {
    row->quantity = text;
    row->mark = SaleRow::Mark::None;
    emit rowChanged(id);
    recompute();
  }
}

// Leaves the totals alone; the caller must call recompute afterwards.
void SaleFormModel::setQuantityOf(SaleRow& row, qint64 quantity) {
  row.quantity = QString::number(quantity);
  row.mark = SaleRow::Mark::None;
  emit rowChanged(row.id);
}

void SaleFormModel::stepDown(int id) {
  SaleRow* row = find(id);
  // A missing row or an unreadable quantity counts as 1, which fails the test below, so the row is
  // not dereferenced when it is null.
  const qint64 quantity = row ? wholeOf(row->quantity).value_or(1) : 1;
  if (quantity > 1) {
    setQuantityOf(*row, quantity - 1);
    recompute();
  }
}

void SaleFormModel::stepUp(int id) {
  if (SaleRow* row = find(id)) {
    // An unreadable quantity counts as 0 here, so the first step up gives 1.
    setQuantityOf(*row, wholeOf(row->quantity).value_or(0) + 1);
    recompute();
  }
}

SaleFormModel::Placed SaleFormModel::pick(int id, const Pick& item) {
  // The row being filled is left out of the search, so picking its own item again rewrites it
  // instead of raising a quantity.
  const auto other = std::find_if(rows_.begin(), rows_.end(), [&](const SaleRow& row) {
    return row.id != id && row.holds(item.itemId, item.kind);
  });
  SaleRow* target = find(id);
  if (other != rows_.end()) {
    // The item is already listed elsewhere, so that row gains one: a quantity of 2 becomes 3.
    setQuantityOf(*other, wholeOf(other->quantity).value_or(0) + 1);
    if (target != nullptr) {
      target->name.clear();
      target->itemId.reset();
      target->kind.reset();
      emit rowChanged(id);
    }
    recompute();
    return Placed::MergedIntoOther;
  }
  if (target != nullptr) {
    target->itemId = item.itemId;
    target->kind = item.kind;
    target->name = item.name;
    target->price = item.price;
    target->mark = SaleRow::Mark::None;
    emit rowChanged(id);
    // Filling the last row appends an empty one for the next item. This comes after the last use
    // of target, because appending can invalidate the pointer.
    if (rows_.last().id == id) {
      addRow();
    }
  }
  recompute();
  return Placed::IntoRow;
}

qint64 SaleFormModel::priceOf(const QString& text) { return TypedMoney::read(text.trimmed()).value_or(0); }

std::optional<qint64> SaleFormModel::lineTotal(const SaleRow& row) {
  // The quantity is read as a decimal here: a typed 1.5 is charged as 1.5.
  const double line = json_values::decimalText(row.quantity).value_or(0) * static_cast<double>(priceOf(row.price));
  // Checked before rounding, because llround has no defined result for a value that does not fit.
  // A quantity of 1.5 at 300 passes and gives 450.
  if (!std::isfinite(line) || std::abs(line) > static_cast<double>(TypedMoney::kMostMinorUnits)) {
    return std::nullopt;
  }
  return std::llround(line);
}

qint64 SaleFormModel::netFor(qint64 discount) const {
  return minorOf(TaxService::calculate(unitsOf(gross_), unitsOf(discount)).total);
}

// The flags leave out the field the cashier is typing in, so its text is not reformatted under the
// cursor.
void SaleFormModel::publishTotals(bool writeDiscount, bool writeNet) {
  // Stays set while listeners run, so an edit reported from inside the signal is ignored.
  writing_ = true;
  if (writeDiscount) {
    discountText_ = fieldText(discount_);
  }
  if (writeNet) {
    netText_ = fieldText(net_);
  }
  emit totalsChanged();
  writing_ = false;
}

void SaleFormModel::recompute() {
  gross_ = 0;
  for (const SaleRow& row : rows_) {
    // A line that is too large adds 0 instead of spoiling the sum.
    gross_ += lineTotal(row).value_or(0);
  }
  // Must come after the sum and before the net. With a discount of 2500 and a bill that shrinks to
  // 2000, the discount becomes 2000.
  discount_ = std::min(discount_, gross_);
  net_ = netFor(discount_);
  // The net is calculated again, so an amount typed earlier no longer applies.
  netTyped_ = false;
  publishTotals(true, true);
}

void SaleFormModel::editDiscount(const QString& text) {
  if (writing_) {
    return;
  }
  const qint64 typed = std::max<qint64>(priceOf(text), 0);
  // With no bill yet there is no upper limit, so the typed discount is kept.
  discount_ = gross_ > 0 ? std::min(typed, gross_) : typed;
  discountText_ = text;  // kept as typed; the clamped value shows at the next recompute
  net_ = netFor(discount_);
  netTyped_ = false;
  publishTotals(false, true);
}

void SaleFormModel::editNet(const QString& text) {
  if (writing_) {
    return;
  }
  net_ = priceOf(text);
  netText_ = text;
  netTyped_ = true;
  // Works back from the payable amount: with a bill of 10000, 10 percent tax on top and 9900
  // typed, 9000 is left before tax and the discount is 1000. A net above the bill gives 0, not a
  // negative discount.
  discount_ = gross_ > 0 ? std::clamp<qint64>(gross_ - beforeTax(net_), 0, gross_) : 0;
  publishTotals(true, false);
}

bool SaleFormModel::taxOnTop() {
  const TaxSettings& tax = TaxService::settings();
  // Inclusive tax is already part of the prices, so it does not raise the payable amount.
  return tax.isTaxEnabled() && !tax.isTaxInclusive() && tax.taxPercentage() > 0;
}

qint64 SaleFormModel::beforeTax(qint64 payable) {
  if (!taxOnTop()) {
    return payable;
  }
  // The tax inside the amount, rounded as the tax on top is: what is left is the base.
  TaxSettings::Values inside = TaxService::settings().values();
  inside.isTaxInclusive = true;
  return minorOf(TaxService::calculate(inside, unitsOf(payable), 0).subtotal);
}

// With a bill of 10000 and 10 percent on top the limit is 11000, so 12000 is above it.
bool SaleFormModel::netAboveBill() const { return gross_ > 0 && net_ > netFor(0); }

TaxCalculationResult SaleFormModel::tax() const {
  // Without a bill the net payable stands in as the amount to be taxed.
  const TaxCalculationResult computed = TaxService::calculate(unitsOf(gross_ > 0 ? gross_ : net_), unitsOf(discount_));
  if (!netTyped_ || gross_ <= 0 || !taxOnTop() || netAboveBill()) {
    return computed;
  }
  // A typed net payable that no discount reaches to the minor unit (the rounded tax steps
  // by more than one): its tax is what it holds over the taxable amount, so that the
  // parts add up to what the customer pays.
  const qint64 taxable = gross_ - discount_;
  // A taxable 1005 with 1105 typed shows a tax of 100, even where rounding the rate would give
  // 101.
  return {unitsOf(taxable), unitsOf(net_ - taxable), unitsOf(net_), computed.taxRate};
}

SaleFormModel::Items SaleFormModel::items() {
  Items found;
  for (SaleRow& row : rows_) {
    const QString name = row.name.trimmed();
    const qint64 price = priceOf(row.price);
    const std::optional<qint64> quantity = wholeOf(row.quantity);
    const std::optional<qint64> line = lineTotal(row);
    // An item needs a name, a positive price and a positive whole quantity.
    const bool isItem = !name.isEmpty() && price > 0 && quantity.value_or(0) > 0;
    // A row without a name, at price 300 and quantity 2, adds 600 to the bill and is marked
    // incomplete. A blank row adds 0 and is passed over, as is a named row without a price.
    const SaleRow::Mark mark = !line                     ? SaleRow::Mark::TooLarge
                               : !isItem && *line != 0 ? SaleRow::Mark::Incomplete
                                                       : SaleRow::Mark::None;
    if (mark != SaleRow::Mark::None) {
      found.faultyRows.append(row.id);
    } else if (isItem) {
      found.items.append(SaleItem{row.itemId, row.kind, name, price, *quantity});
    }
    // Signals only on a change, so repeated checks do not redraw unchanged rows.
    if (row.mark != mark) {
      row.mark = mark;
      emit rowChanged(row.id);
    }
  }
  return found;
}

void SaleFormModel::reset() {
  rows_.clear();
  // This emits rowsChanged while the old totals are still in place; listeners get the zeroed ones
  // from the publish at the end.
  addRow();
  gross_ = 0;
  discount_ = 0;
  net_ = 0;
  netTyped_ = false;
  publishTotals(true, true);
}

QString SaleFormModel::fieldText(qint64 minorUnits) {
  // The sign is handled apart so that small negatives keep it: -5 gives "-0.05", where -5 / 100
  // alone would give 0.
  const qint64 magnitude = minorUnits < 0 ? -minorUnits : minorUnits;
  return QStringLiteral("%1%2.%3")
      .arg(minorUnits < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QList<SaleFormModel::Json> SaleFormModel::matchingCustomers(const QList<Json>& recent, const QString& text) {
  const QString typed = text.trimmed();
  QList<Json> found;
  for (const Json& customer : recent) {
    // Names match regardless of case, phone numbers as typed. An empty text matches every
    // customer.
    if (json_values::textOrEmpty(json_values::member(customer, "name")).toLower().contains(typed.toLower()) ||
        json_values::textOrEmpty(json_values::member(customer, "contact_number")).contains(typed)) {
      found.append(customer);
    }
  }
  return found;
}
