/*
 * Shows one staff record in a dialog whose widgets are filled once, so a later change to the
 * record does not reach a dialog that is already open. The body stacks a heading, three contact
 * rows and the permission box. Permissions take two steps: permissionsOf gets the stored map out
 * of the record, and permissionBox draws a row for each entry or a single line when there is none.
 * The initial, the creation time and the left-to-right handling come from StaffCard, which keeps
 * the dialog in step with the card.
 */
#include "screens/staff/staff_details_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/staff/staff_card.h"
#include "screens/staff/staff_form.h"
#include "services/session/staff_permissions.h"
#include "services/session/user_record.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/letter_disc.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

using Json = nlohmann::ordered_json;

using json_values::textOr;

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", QStringLiteral("divider"));
  return line;
}

}  // namespace

// The content is built before the dialog, as one of its options. The record is read only during
// this call and the widgets keep texts made from it, so the caller's reference need not live as
// long as the dialog.
AppDialog* StaffDetailsDialog::open(QWidget* context, const Json& record) {
  auto* dialog = new AppDialog({.title = l10n::text("view_details"),
                                .icon = ui::Icon::IdBadge,
                                .color = ui::colors::accent,
                                .child = body(record),
                                .maxWidth = 500},
                               context);
  dialog->setObjectName(QStringLiteral("staffDetailsDialog"));
  dialog->open();
  return dialog;
}

// Two cases give an empty object: a null subscription, which is ordinary and passes silently, and
// a subscription without a readable permission object, which also leaves a debug line. The caller
// cannot tell them apart, and permissionBox shows the same message for both.
Json StaffDetailsDialog::permissionsOf(const Json& record) {
  const Json& subscription = json_values::member(record, "subscription");
  if (subscription.is_null()) {
    return Json::object();
  }
  std::optional<Json> permissions = UserRecord(record).permissions();
  if (!permissions) {
    qDebug("Error parsing permissions: %s", "the subscription holds no permission object");
    return Json::object();
  }
  return *permissions;
}

QString StaffDetailsDialog::joinedText(const Json& record) {
  // Shares the parsing with the card and differs only in the day-first format: 5 March 2025 is "05
  // Mar, 2025" here and "Mar 05, 2025" there.
  const QDateTime time = StaffCard::createdAt(record);
  return time.isValid() ? QLocale(QLocale::English).toString(time, QStringLiteral("dd MMM, yyyy"))
                        : QStringLiteral("N/A");
}

QWidget* StaffDetailsDialog::body(const Json& record) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(12);
  heading->addWidget(new LetterDisc(StaffCard::initialOf(record), ui::colors::accent, 56));
  auto* names = new QVBoxLayout;
  // The fallback here is a translated text, not the card's "N/A"; the disc beside it still falls
  // back to "S".
  auto* name = new ElidedLabel(textOr(record, "shop_name", l10n::text("unknown_staff")));
  name->setProperty("role", QStringLiteral("subheading"));
  names->addWidget(name);
  names->addWidget(new AppPill(textOr(record, "account_type", QStringLiteral("Staff")).toUpper(), ui::colors::accent),
                   0, Qt::AlignLeading);
  heading->addLayout(names, 1);
  layout->addLayout(heading);
  layout->addWidget(divider());

  layout->addWidget(
      detailRow(ui::Icon::Envelope, l10n::text("email_address"), textOr(record, "email", QStringLiteral("N/A"))));
  layout->addWidget(detailRow(ui::Icon::Phone, l10n::text("phone_number"),
                              textOr(record, "shop_contact_number", QStringLiteral("N/A")), true));
  // The date stands alone as a value here, not inside a translated sentence as on the card, so it
  // is kept left to right like the phone number.
  layout->addWidget(detailRow(ui::Icon::Calendar, l10n::text("joined_date_label"), joinedText(record), true));

  auto* permissionsHeading = new QLabel(l10n::text("assigned_permissions"));
  permissionsHeading->setProperty("role", QStringLiteral("subheading"));
  layout->addWidget(permissionsHeading);
  layout->addWidget(permissionBox(permissionsOf(record)));
  return content;
}

// Puts a muted caption above the value. Only the value is affected by `code`; the caption keeps
// the direction of the language.
QWidget* StaffDetailsDialog::detailRow(ui::Icon icon, const QString& label, const QString& value, bool code) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new IconLabel(icon, "medium", "accent"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* caption = new QLabel(label);
  caption->setProperty("tone", QStringLiteral("muted"));
  caption->setProperty("role", QStringLiteral("caption"));
  texts->addWidget(caption);
  auto* text = new ElidedLabel(value);
  text->setProperty("role", QStringLiteral("subheading"));
  if (code) {
    StaffCard::keepLeftToRight(text);
  }
  texts->addWidget(text);
  layout->addLayout(texts, 1);
  return row;
}

// The rows come from the keys the record stores, not from StaffForm::kPermissions. A stored key
// the form does not know still gets a row, and a known key that is not stored gets none. Each row
// carries its raw key as object name and its state in the "granted" property.
QWidget* StaffDetailsDialog::permissionBox(const Json& permissions) {
  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("permissionBox"));
  box->setProperty("role", QStringLiteral("detailTile"));
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(6);
  if (permissions.empty()) {
    auto* none = new QLabel(l10n::text("no_permissions_found"));
    none->setProperty("tone", QStringLiteral("muted"));
    layout->addWidget(none);
    return box;
  }
  for (const auto& [key, value] : permissions.items()) {
    // The StaffForm constructor puts stored values through the same function, so this box and the
    // edit form agree on what is granted.
    const bool granted = StaffPermissions::grants(value);
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(key));
    row->setProperty("granted", granted);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new IconLabel(granted ? ui::Icon::CheckCircle : ui::Icon::TimesCircle, "small",
                                  granted ? "success" : "muted"));
    // "Stock Control" becomes "perm_stock_control", while an unknown key comes back unchanged and
    // is itself looked up as a translation key.
    const QString labelKey = StaffForm::labelKeyOf(QString::fromStdString(key));
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the call to l10n::text.
    auto* label = new QLabel(l10n::text(labelKey.toUtf8().constData()));
    label->setProperty("tone", QString::fromLatin1(granted ? "ink" : "muted"));
    line->addWidget(label, 1);
    layout->addWidget(row);
  }
  return box;
}
