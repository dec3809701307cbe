/*
 * Lays out one staff record as a card and hands that record back through signals when a button is
 * pressed; acting on it is left to whoever is connected. The constructor builds everything once
 * from record_, so a card shows the state it was created with. The static helpers need no card,
 * and the details dialog uses createdAt, initialOf and keepLeftToRight as well, so a change to one
 * of those shows in both places.
 */
#include "screens/staff/staff_card.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "ui/card.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/letter_disc.h"
#include "widgets/app_buttons.h"
#include "widgets/app_pill.h"

namespace {

using Json = nlohmann::ordered_json;

using json_values::textOr;

}  // namespace

// The parameter is moved from in the initializer list, so everything below has to read record_
// instead.
StaffCard::StaffCard(Json record, QWidget* parent) : QWidget(parent), record_(std::move(record)) {
  auto* outer = new QVBoxLayout(this);
  // Room for the card's shadow.
  outer->setContentsMargins(4, 2, 4, 8);
  auto* card = new Card(this);
  outer->addWidget(card);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(new LetterDisc(initialOf(record_), ui::colors::accent, 52));
  auto* heading = new QVBoxLayout;
  heading->setSpacing(4);
  // Without a name the label shows "N/A" while the disc shows "S", because initialOf reads the
  // name with an empty fallback of its own.
  auto* name = new ElidedLabel(nameOf(record_));
  name->setObjectName(QStringLiteral("staffName"));
  name->setProperty("role", QStringLiteral("subheading"));
  heading->addWidget(name);
  auto* type = new AppPill(textOr(record_, "account_type", QStringLiteral("staff")).toUpper(), ui::colors::accent);
  heading->addWidget(type, 0, Qt::AlignLeading);
  top->addLayout(heading, 1);
  layout->addLayout(top);

  layout->addWidget(infoRow(ui::Icon::Envelope, textOr(record_, "email", QStringLiteral("N/A"))));
  layout->addWidget(infoRow(ui::Icon::Phone, textOr(record_, "shop_contact_number", QStringLiteral("N/A")), true));
  // The date is an argument of a translated text, so this row follows the language's direction and
  // is not marked as code.
  layout->addWidget(infoRow(ui::Icon::Calendar, l10n::text("joined_date", {joinedText(record_)})));
  // Takes up spare height, which keeps the buttons at the bottom when the card is taller than its
  // content.
  layout->addStretch(1);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  // The three handlers emit a reference to this card's record_, so a receiver that needs the
  // record for longer than the card lives has to copy it.
  KitButton* view = AppButtons::secondary(
      l10n::text("view_details"), [this] { emit viewRequested(record_); }, {.icon = ui::Icon::Eye});
  view->setObjectName(QStringLiteral("viewDetails"));
  actions->addWidget(view, 1);
  KitButton* edit = AppButtons::rowIcon(
      ui::Icon::Pencil, ui::colors::accent, [this] { emit editRequested(record_); }, l10n::text("edit_staff"));
  edit->setObjectName(QStringLiteral("editStaff"));
  actions->addWidget(edit);
  KitButton* remove = AppButtons::rowIcon(
      ui::Icon::Trash, ui::colors::danger, [this] { emit removeRequested(record_); }, l10n::text("remove_staff"));
  remove->setObjectName(QStringLiteral("removeStaff"));
  actions->addWidget(remove);
  layout->addLayout(actions);
}

QWidget* StaffCard::infoRow(ui::Icon icon, const QString& text, bool code) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(new IconLabel(icon, "small", "muted"));
  auto* label = new ElidedLabel(text);
  label->setProperty("tone", QStringLiteral("muted"));
  if (code) {
    keepLeftToRight(label);
  }
  layout->addWidget(label, 1);
  return row;
}

void StaffCard::keepLeftToRight(QLabel* label) {
  // The direction has to be read before the next line, which makes isRightToLeft() answer false.
  // AlignAbsolute keeps Qt from mirroring the alignment, so in a right-to-left layout the digits
  // run left to right but sit at the right edge.
  const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft || label->isRightToLeft();
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

QString StaffCard::nameOf(const Json& record) { return textOr(record, "shop_name", QStringLiteral("N/A")); }

QString StaffCard::initialOf(const Json& record) {
  const QString name = textOr(record, "shop_name", QString());
  return name.isEmpty() ? QStringLiteral("S") : name.left(1).toUpper();
}

// Missing text and text that cannot be parsed both end as an invalid time, which callers test with
// isValid(). A valid one is rebuilt from its date and clock time alone: "2025-03-05T23:30:00.000Z"
// stays 5 March, 23:30, even where local time is already 6 March.
QDateTime StaffCard::createdAt(const Json& record) {
  const std::optional<QString> text = json_values::optionalText(json_values::member(record, "created_at"));
  if (!text) {
    return {};
  }
  QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
  // The date and time as written: a zone, when there is one, is not applied.
  return time.isValid() ? QDateTime(time.date(), time.time()) : time;
}

QString StaffCard::joinedText(const Json& record) {
  const QDateTime time = createdAt(record);
  // The locale is fixed to English, so the month name does not change with the language of the
  // interface.
  return time.isValid() ? QLocale(QLocale::English).toString(time, QStringLiteral("MMM dd, yyyy")) : QStringLiteral("N/A");
}
