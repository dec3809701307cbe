/*
 * Holds one page of customers and supplies the table with its texts, tick states and colours.
 * setPage() replaces the rows and decides which columns exist, so a column's number depends on the
 * page and has to be translated through the column list rather than assumed. Two things lie over
 * the rows: the selected ids, which are set from outside and survive a new page, and statuses
 * picked on screen, which are dropped with it. Delegate and header read the same helpers, so what
 * is painted, sorted and announced agrees.
 */
#include "screens/customers/register/customers_table_model.h"

#include <algorithm>
#include <array>

#include <QLocale>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "l10n/typed_money.h"
#include "screens/customers/register/register_dates.h"
#include "screens/customers/register/register_status.h"
#include "ui/colors.h"

namespace {

using Column = CustomersTableModel::Column;

// Translation keys for the titles. The empty key of the select column tells headerData() to skip
// the lookup.
const char* headKey(Column column) {
  switch (column) {
    case Column::Select:
      return "";
    case Column::Name:
      return "name";
    case Column::Contact:
      return "contact";
    case Column::Serial:
      return "serial";
    case Column::Balance:
      return "balance";
    case Column::Status:
      return "status";
    case Column::Fulfillment:
      return "fulfillment";
    case Column::Date:
      return "date";
    case Column::Type:
      return "type";
    case Column::Actions:
      return "actions";
  }
  return "";
}

// A missing or empty mode reads as self-collection. This is display text only; the delegate tests
// the stored mode for itself.
QString fulfillmentText(const CustomerItem& row) {
  const QString mode = json_values::textOrEmpty(json_values::member(*row.raw, "fulfillment_mode"));
  return mode.isEmpty() ? QStringLiteral("Self-Collection") : mode;
}

}  // namespace

// Starts with an empty page so that the columns exist before the first rows arrive.
CustomersTableModel::CustomersTableModel(QObject* parent) : QAbstractTableModel(parent) { setPage({}, true); }

void CustomersTableModel::setPage(std::vector<CustomerItem> rows, bool withType) {
  // The same rows given again with the rest of the register (a ticked box, say) are no
  // new page: what is on screen stays as it is.
  const auto same = [](const CustomerItem& a, const CustomerItem& b) {
    return a.raw == b.raw && a.status == b.status && a.balance == b.balance;
  };
  // Whether the type column is present is read from the column list itself, so no separate flag
  // can fall out of step with it.
  const bool hadType = std::find(columns_.begin(), columns_.end(), Column::Type) != columns_.end();
  // The empty check lets the first call build the columns even when there are no rows to tell
  // apart. std::equal with both ends also compares the lengths, so a shorter or longer page is
  // never taken for the same one. Returning here also keeps the picked statuses.
  if (!columns_.empty() && hadType == withType && std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(), same)) {
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  // Picks belong to the page they were made on; the new rows bring their own statuses.
  pickedStatuses_.clear();
  // Select has to stay first, since setSelectedIds() announces a change of header section 0. With
  // the type column there are ten columns and the actions are number 9; without it they are number
  // 8.
  columns_ = {Column::Select, Column::Name,        Column::Contact, Column::Serial,
              Column::Balance, Column::Status, Column::Fulfillment, Column::Date};
  if (withType) {
    columns_.push_back(Column::Type);
  }
  columns_.push_back(Column::Actions);
  endResetModel();
}

void CustomersTableModel::setSelectedIds(std::set<QString> ids) {
  selectedIds_ = std::move(ids);
  // Without rows the last index would be row -1 and invalid. The header is told in either case,
  // because its select-all tick depends on the ids as well.
  if (!rows_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  emit headerDataChanged(Qt::Horizontal, 0, 0);
}

// Shows a status at once without touching the row itself. Returns false when that status is
// already on screen, so the caller can tell a real change from a repeat; the comparison ignores
// the case of the given status.
bool CustomersTableModel::pickStatus(int row, const QString& status) {
  if (status.toLower() == shownStatus(row)) {
    return false;
  }
  // Keyed by id, not by row number, like the selection. `this->` is needed because the parameter
  // hides the method of the same name.
  pickedStatuses_[this->row(row).id] = status;
  const int column = static_cast<int>(std::find(columns_.begin(), columns_.end(), Column::Status) - columns_.begin());
  emit dataChanged(index(row, column), index(row, column));
  return true;
}

// Gives the first match on the current page, or -1 when the customer is not on it.
int CustomersTableModel::rowOfId(const QString& id) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&id](const CustomerItem& row) { return row.id == id; });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

bool CustomersTableModel::isSelected(int row) const { return selectedIds_.contains(this->row(row).id); }

bool CustomersTableModel::allSelected() const {
  // std::all_of is true for an empty range, so without the first test an empty page would show a
  // ticked select-all box. Selected ids from other pages do not matter here.
  return !rows_.empty() &&
         std::all_of(rows_.begin(), rows_.end(), [this](const CustomerItem& row) { return selectedIds_.contains(row.id); });
}

// A status picked on screen wins over the one in the row. Either goes through
// RegisterStatus::offered(), so callers compare and translate its result and not the raw value.
QString CustomersTableModel::shownStatus(int row) const {
  const auto picked = pickedStatuses_.find(this->row(row).id);
  return RegisterStatus::offered(picked != pickedStatuses_.end() ? picked->second : this->row(row).status);
}

// The keys the header compares with its own sort key and sends when clicked. Select, fulfillment,
// type and actions give -1, which means not sortable.
int CustomersTableModel::sortKeyOf(Column column) {
  switch (column) {
    case Column::Name:
      return 0;
    case Column::Contact:
      return 1;
    case Column::Serial:
      return 2;
    case Column::Balance:
      return 3;
    case Column::Status:
      return 4;
    case Column::Date:
      return 5;
    default:
      return -1;
  }
}

QString CustomersTableModel::balanceText(double balance) {
  // With its cents unless it is whole: 79.90 is not 80.
  const std::optional<qint64> cents = TypedMoney::fromUnits(balance);
  // 79.90 is 7990 cents with a remainder of 90, so two decimals are shown; 80 leaves 0 and shows
  // none. A negative amount has a negative remainder, hence != 0 and not > 0. When no cents can be
  // had the balance is shown without decimals.
  const int decimals = cents && *cents % 100 != 0 ? 2 : 0;
  return NumberPattern(QLocale::c(), decimals, decimals).format(balance);
}

// The WhatsApp number comes first; the contact number stands in when there is none.
QString CustomersTableModel::contactOf(const CustomerItem& row) {
  return row.whatsappNumber.isEmpty() ? row.contactNumber : row.whatsappNumber;
}

QString CustomersTableModel::serialText(const CustomerItem& row) {
  return QLatin1Char('#') + (row.serial.isEmpty() ? QStringLiteral("----") : row.serial);
}

// A name with an @ in it is replaced by the translated owner role. An empty result makes the
// delegate leave out the second line of the date cell.
QString CustomersTableModel::bookedBy(const CustomerItem& row) {
  const QString name = json_values::textOrEmpty(json_values::member(*row.raw, "created_by_name")).trimmed();
  return name.contains(QLatin1Char('@')) ? l10n::text("pos_role_owner") : name;
}

QRgb CustomersTableModel::avatarColor(const QString& name) {
  // Blue, teal, violet, pink, orange, cyan.
  static constexpr std::array<QRgb, 6> kColors{0xFF2563EB, 0xFF0D9488, 0xFF7C3AED, 0xFFDB2777, 0xFFEA580C, 0xFF0891B2};
  // Trimming and lowering the case give "Sam" and " sam " the same colour. The fixed seed keeps
  // the hash independent of Qt's random per-process seed, so a colour does not change between
  // runs.
  return kColors[qHash(name.trimmed().toLower(), 0) % kColors.size()];
}

// Expects the lower-case key, not translated text. Anything but completed and pending gets the
// danger colour.
QRgb CustomersTableModel::statusColor(const QString& status) {
  if (status == QLatin1String("completed")) {
    return ui::colors::success;
  }
  return status == QLatin1String("pending") ? ui::colors::warning : ui::colors::danger;
}

// A table has no children, so a valid parent has no rows; the same holds for the columns.
int CustomersTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CustomersTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString CustomersTableModel::text(int row, Column column) const {
  const CustomerItem& item = this->row(row);
  switch (column) {
    case Column::Name:
      return item.name;
    case Column::Contact:
      return contactOf(item);
    case Column::Serial:
      return serialText(item);
    case Column::Balance:
      return balanceText(item.balance);
    case Column::Status: {
      // The status key doubles as the translation key. `item.pending` is separate from a status of
      // "pending": it wraps whatever status is shown in the waiting-to-sync text.
      const QString status = l10n::text(shownStatus(row).toUtf8().constData());
      return item.pending ? l10n::text("status_waiting_to_sync", {status}) : status;
    }
    case Column::Fulfillment:
      return fulfillmentText(item);
    case Column::Date:
      return item.createdAt ? RegisterDates::formatShortDate(item.createdAt->date()) : QStringLiteral("—");
    case Column::Type:
      return item.type.toLower().contains(QLatin1String("repairing")) ? l10n::text("Repairing")
                                                                       : l10n::text("Prescr.");
    default:
      return {};
  }
}

QVariant CustomersTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const Column column = columnAt(index.column());
  if (role == Qt::DisplayRole) {
    return text(index.row(), column);
  }
  if (role == Qt::CheckStateRole && column == Column::Select) {
    // Answers the check role for the select column, so the tick can be read through the model and
    // not just seen in the painting.
    return isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
  }
  if (role == Qt::ToolTipRole && column == Column::Name) {
    return row(index.row()).name + QStringLiteral(" (") + l10n::text("view") + QLatin1Char(')');
  }
  return {};
}

QVariant CustomersTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    const char* key = headKey(columnAt(section));
    // The select column has no title; the other titles are translated first and then put in
    // capitals.
    return *key == '\0' ? QString() : l10n::text(key).toUpper();
  }
  if (role == Qt::CheckStateRole && columnAt(section) == Column::Select) {
    return allSelected() ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}
