/*
 * Lays out one contact lens as pills, titled sections of tiles, notes and dates, then opens it all
 * in a dialog. Values are first turned into display text, with a dash for what is missing and
 * marks that keep numbers left to right, and the tiles take those marks off again when copying.
 * The body and buttons are built before the dialog, so the buttons reach it through a shared
 * pointer filled in at the end. Each button closes the dialog before it calls the action it was
 * given.
 */
#include "screens/inventory/contact_lenses/contact_lens_details_dialog.h"

#include <cmath>

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/contact_lens_display.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/contact_lenses/model/contact_lens_states.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_form_section.h"
#include "widgets/app_pill.h"

namespace {

constexpr int kCopiedMessageMs = 700;
// Compared with the width of the page underneath, not with that of the dialog.
constexpr int kThreeColumnsWidth = 620;

struct Tile {
  QString label;
  QString value;
};

// Builds a caption above a flat button that shows the value and copies it on a click. The second
// argument is the widget over which the copied message appears; it may be null, and then the copy
// happens without a message.
QWidget* tileWidget(const Tile& tile, QWidget* dialogPage) {
  auto* box = new QWidget;
  box->setProperty("role", QStringLiteral("detailTile"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(2);
  auto* caption = new QLabel(tile.label, box);
  caption->setProperty("role", QStringLiteral("caption"));
  // Latin captions (SPH, CYL) keep to the tile's side in right-to-left pages too.
  caption->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  column->addWidget(caption);
  auto* value = new QToolButton(box);
  value->setObjectName(QStringLiteral("detailValue"));
  value->setAutoRaise(true);
  value->setText(tile.value);
  value->setToolTip(tile.value + QStringLiteral(" - ") + l10n::text("click_to_copy"));
  value->setCursor(Qt::PointingHandCursor);
  // The text is copied into the handler since the tile data is gone by the time of a click. The
  // page is held weakly because it may be deleted first, and the box as context ends the
  // connection together with the tile.
  QObject::connect(value, &QToolButton::clicked, box, [text = tile.value, page = QPointer(dialogPage)] {
    // The direction marks serve the display only; left in, they would travel unseen into whatever
    // the value is pasted into.
    QGuiApplication::clipboard()->setText(l10n::withoutLeftToRightMarks(text));
    if (page) {
      FloatingMessage::show(page, l10n::text("copied_to_clipboard"), FloatingMessage::Tone::Plain, kCopiedMessageMs);
    }
  });
  column->addWidget(value);
  return box;
}

// Fills the grid row by row; `columns` must be at least 1, as it is used as a divisor.
QWidget* infoGrid(const QList<Tile>& tiles, int columns, QWidget* page) {
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (int i = 0; i < tiles.size(); ++i) {
    // With 3 columns the tile at index 4 lands in row 1, column 1; with 2 columns it lands in row
    // 2, column 0.
    layout->addWidget(tileWidget(tiles[i], page), i / columns, i % columns);
  }
  // Equal stretch keeps the columns the same width whatever their values, so the tiles of
  // different sections line up.
  for (int column = 0; column < columns; ++column) {
    layout->setColumnStretch(column, 1);
  }
  return grid;
}

QWidget* pillRow(const QList<QWidget*>& pills) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  for (QWidget* pill : pills) {
    layout->addWidget(pill);
  }
  // The stretch takes up the spare width and keeps the pills together at the reading start.
  layout->addStretch(1);
  return row;
}

// Absent and blank text both come out empty, so callers need a single isEmpty() test.
QString present(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// A measure kept left to right, or "—".
QString measure(const std::optional<QString>& text) {
  // The dash is passed on without marks, as it has no reading direction to protect.
  const QString shown = ContactLensDetailsDialog::_v(text);
  return shown == QStringLiteral("—") ? shown : l10n::leftToRight(shown);
}

// A stored choice (eye side, segment) in the user's language, or "—".
QString choice(const std::optional<QString>& value) {
  // The dash is no stored choice, so it skips the lookup; other values are trimmed first so that
  // stray spaces don't miss their label.
  const QString shown = ContactLensDetailsDialog::_v(value);
  return shown == QStringLiteral("—") ? shown : Localizer::instance().text(ContactLensOptions::choiceLabelKey(shown.trimmed()));
}

// Rounds to the nearest whole number, halves away from zero: 54.6 shows as 55 and 38.5 as 39. A
// stored 0 is a value and shows as 0, not as a dash.
QString wholeOrDash(const std::optional<double>& value) {
  return value ? l10n::leftToRight(QString::number(std::llround(*value))) : QStringLiteral("—");
}

}  // namespace

// Trimming only decides whether there is anything to show; the text returned keeps its own spaces.
QString ContactLensDetailsDialog::_v(const std::optional<QString>& text) {
  return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("—");
}

QString ContactLensDetailsDialog::formatDate(const QDateTime& moment) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The day is taken in the user's time zone, so 23:30 UTC on 4 March reads as 05 Mar at two hours
  // ahead of UTC.
  const QDate day = moment.toLocalTime().date();
  // Expects a valid moment, since the month number picks the name: March is 3 and reads entry 2.
  // The day is padded with a zero to two digits.
  return QStringLiteral("%1 %2 %3")
      .arg(day.day(), 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(months[day.month() - 1]))
      .arg(day.year());
}

// Works from the item as it is at the time of the call; the tiles are not refreshed if the lens
// changes while the dialog is open.
AppDialog* ContactLensDetailsDialog::show(QWidget* context, const FrameServices& services, const ContactLensItemCL& item,
                                          Actions actions) {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  // Decided once on opening: a page 619 wide gives 2 columns, one of 620 gives 3, and so does a
  // missing context.
  const int columns = context && context->width() < kThreeColumnsWidth ? 2 : 3;
  const QString type = present(item.lensType);
  // Holds the services by reference, which works because it is called only while this function
  // builds the tiles.
  const auto money = [&services](double amount) {
    return l10n::leftToRight(ContactLensStates::money(StockUi::currency(services.currency), amount));
  };

  // The type and stock pills are there for each lens, with N/A standing in for a missing type;
  // expiry, material and colour add a pill only when there is something to show.
  QList<QWidget*> pills{new AppPill(type.isEmpty() ? QStringLiteral("N/A") : ContactLensDisplay::translateType(type),
                                    ui::colors::accent)};
  const ContactLensDisplay::PillLook stock = ContactLensDisplay::stockPill(item.quantity);
  pills << new AppPill(stock.text, stock.color, stock.icon);
  if (const auto expiry = ContactLensDisplay::expiryPill(item.expiryDate)) {
    pills << new AppPill(expiry->text, expiry->color, expiry->icon);
  }
  if (!present(item.material).isEmpty()) {
    pills << new AppPill(*item.material, ui::colors::success);
  }
  if (!present(item.color).isEmpty()) {
    pills << new AppPill(*item.color, ui::colors::warning);
  }
  layout->addWidget(pillRow(pills));

  // The sections are built before the dialog exists; copied messages go over the page.
  const auto section = [&](const char* title, ui::Icon icon, QRgb color, const QList<Tile>& tiles) {
    layout->addWidget(new AppFormSection(
        {.title = Localizer::instance().text(QString::fromLatin1(title)), .icon = icon,
         .child = infoGrid(tiles, columns, context), .color = color}));
  };
  // Shortens the lookups in the tile lists below, where the keys are plain C strings.
  const auto text = [](const char* key) { return Localizer::instance().text(QString::fromLatin1(key)); };
  section("contact_lens_details", ui::Icon::Eye, ui::colors::accent,
          {{text("brand_col"), _v(item.brand)},
           {text("brand_segment_label"), choice(item.brandSegment)},
           {text("eye_side"), choice(item.eyeSide)},
           {text("color"), _v(item.color)},
           {text("material"), _v(item.material)},
           {text("expiry_date_label"),
            item.expiryDate ? l10n::leftToRight(ContactLensDisplay::day(*item.expiryDate)) : QStringLiteral("—")}});
  // Measures are stored as text and keep their own notation, while water content and oxygen
  // permeability are numbers and are shown whole.
  section("cln_ui_sec_power", ui::Icon::Sliders, ContactLensDisplay::kPurple,
          {{QStringLiteral("SPH"), measure(item.sph)},
           {QStringLiteral("CYL"), measure(item.cyl)},
           {text("axis_label"), measure(item.axis)},
           {text("base_curve_bc"), measure(item.baseCurve)},
           {text("diameter_dia"), measure(item.diameter)},
           {text("add_power_label"), measure(item.addPower)},
           {text("water_content_label"), wholeOrDash(item.waterContent)},
           {text("oxygen_permeability_label"), wholeOrDash(item.oxygenPermeability)},
           {text("visual_acuity"), measure(item.visualAcuity)}});
  section("cln_ui_sec_stock_pricing", ui::Icon::Money, ui::colors::success,
          {{text("stock_col"), l10n::leftToRight(QString::number(item.quantity))},
           {text("price_col"), money(item.price)},
           {text("purchase_price"), money(item.purchasePrice)},
           {text("storage_location"), _v(item.storageLocation)},
           {text("supplier_label"), _v(item.supplier)},
           {text("supplier_contact"), measure(item.supplierContact)}});
  // A single column gives the notes the full width, since they can run much longer than the other
  // values.
  layout->addWidget(infoGrid({{text("internal_notes_remarks"), _v(item.internalNotes)}}, 1, context));
  // Without coatings the whole section is left out, unlike the tiles above, which show a dash.
  if (!item.coatings.isEmpty()) {
    QList<QWidget*> coatings;
    for (const QString& coating : item.coatings) {
      coatings << new AppPill(coating, ContactLensDisplay::kTeal);
    }
    layout->addWidget(new AppFormSection({.title = text("coatings_label"), .icon = ui::Icon::Shield,
                                          .child = pillRow(coatings), .color = ContactLensDisplay::kTeal}));
  }
  layout->addWidget(new StockBanner(l10n::text("contact_lens_actions_tip"), ui::Icon::InfoCircle, ui::colors::accent));
  QList<QWidget*> dates;
  // Either date may be missing; the row is added only if at least one pill was made.
  if (item.createdAt) {
    dates << new AppPill(text("added_label") + QLatin1Char(' ') + l10n::leftToRight(formatDate(*item.createdAt)),
                         ui::colors::accent, ui::Icon::Calendar);
  }
  if (item.updatedAt) {
    dates << new AppPill(text("last_updated_label") + QLatin1Char(' ') + l10n::leftToRight(formatDate(*item.updatedAt)),
                         ui::colors::warning, ui::Icon::Refresh);
  }
  if (!dates.isEmpty()) {
    layout->addWidget(pillRow(dates));
  }

  // Empty for now: the dialog's constructor takes the finished buttons, so their handlers hold
  // this shared slot and look the dialog up on a click.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  // Item and actions are captured by value because the dialog stays open after this function has
  // returned and its parameters are gone.
  KitButton* stockButton = AppButtons::secondary(l10n::text("update_stock_tooltip"), [dialog, item, actions] {
    (*dialog)->accept();
    // An action left unset makes the button just close the dialog.
    if (actions.updateStock) {
      actions.updateStock(item);
    }
  }, {.color = ui::colors::success, .icon = ui::Icon::Cube});
  stockButton->setObjectName(QStringLiteral("detailsUpdateStock"));
  KitButton* editButton = AppButtons::primary(l10n::text("edit"), [dialog, item, actions] {
    (*dialog)->accept();
    if (actions.edit) {
      actions.edit(item);
    }
  }, {.color = ContactLensDisplay::kPurple, .icon = ui::Icon::Pencil});
  editButton->setObjectName(QStringLiteral("detailsEdit"));
  // Joined with a bullet only between parts that exist: type and eye side give two parts, one
  // alone stands without a bullet, and neither gives an empty subtitle.
  QStringList subtitle;
  if (!type.isEmpty()) {
    subtitle << ContactLensDisplay::translateType(type);
  }
  if (!present(item.eyeSide).isEmpty()) {
    subtitle << choice(item.eyeSide);
  }
  *dialog = new AppDialog({.title = item.brand.isEmpty() ? l10n::text("contact_lens") : item.brand,
                           .subtitle = subtitle.join(QStringLiteral(" • ")),
                           .icon = ui::Icon::Eye,
                           .color = ContactLensDisplay::kOrange,
                           .child = body,
                           .actions = {stockButton, editButton},
                           .maxWidth = 920},
                          context);
  (*dialog)->setObjectName(QStringLiteral("contactLensDetailsDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  // The dialog is deleted when it closes, so the pointer is good only until then.
  return *dialog;
}
