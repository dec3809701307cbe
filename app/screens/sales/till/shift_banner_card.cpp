/*
 * Builds the whole card once, in the constructor, from one shift state; no method updates it
 * afterwards, so a changed state needs a new card. The counter panel always stands first, and
 * whether state.shift is set decides between the start-of-day body and the running-shift body
 * beside it. Both bodies take their badges and button row from the same helpers. The buttons do
 * nothing themselves: they run the callbacks in actions_, which is filled before the bodies are
 * built. The time passed in serves only to work out the shift's age.
 */
#include "screens/sales/till/shift_banner_card.h"

#include <chrono>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/wrap_layout.h"

namespace {

constexpr int kPanelWidth = 236;
constexpr QRgb kPanelStart = ui::colors::headerBandStart;
constexpr QRgb kPanelEnd = ui::colors::headerBandMiddle;
// QRgb keeps alpha in its top byte, so the leading FF makes the colour opaque.
constexpr QRgb kOpenDot = 0xFF22C55E;
constexpr QRgb kClosedDot = ui::colors::faint;
constexpr QRgb kPendingAmber = ui::colors::warning;

// Role and tone are set as dynamic properties, so callers name a kind of text instead of choosing
// a font or colour here. The object name stays empty unless one is given.
QLabel* label(const QString& text, const char* role, const char* tone, const QString& name = QString()) {
  auto* line = new QLabel(text);
  line->setProperty("role", QString::fromLatin1(role));
  line->setProperty("tone", QString::fromLatin1(tone));
  line->setObjectName(name);
  return line;
}

// Clears the margins because these rows sit inside layouts that set their own; otherwise the
// style's default margins could add to them.
QHBoxLayout* row(int spacing = 10) {
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing);
  return line;
}

}  // namespace

ShiftBannerCard::ShiftBannerCard(const ShiftState& state, const QString& currency, Actions actions,
                                 const QDateTime& now, QWidget* parent)
    : DecoratedFrame(PosUi::cardDecoration(), parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("shiftBannerCard"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(counterPanel(state, now));
  // The panel has a fixed width and no stretch, so the body with stretch 1 takes all the width
  // that is left.
  layout->addWidget(state.shift ? openBody(state, currency) : closedBody(state), 1);
}

// Collects the parts that are known and joins them, so the separator appears only between two.
// With a number and an opening time there are two parts, with one of them no dot, and with neither
// an empty text, for which counterPanel adds no label.
QString ShiftBannerCard::shiftLine(const ShiftState& state, const QDateTime& now) {
  QStringList parts;
  if (!state.shift) {
    return {};
  }
  if (const std::optional<QString> number = json_values::scalarText(json_values::member(*state.shift, "shift_number"))) {
    parts << l10n::text("pos_shift_badge", QMap<QString, QString>{{QStringLiteral("n"), *number}});
  }
  if (const std::optional<QDateTime> opened = state.openedAt()) {
    // The age is taken in whole seconds against the given time: opened at 09:00 and drawn at 11:30
    // gives 9000 seconds. It is fixed in the label until the next card is made.
    parts << PosUi::duration(std::chrono::seconds(opened->secsTo(now)));
  }
  return parts.join(QStringLiteral("  \u00B7  "));
}

// Answers only when there is someone else to name; each missing piece ends in nullopt, and the
// panel then leaves the line out.
std::optional<QString> ShiftBannerCard::openedBy(const ShiftState& state) {
  if (!state.shift) {
    return std::nullopt;
  }
  const QString openerId = json_values::textOrEmpty(json_values::member(*state.shift, "opened_by_id"));
  // An unknown opener is treated like the current one: without an id it can't be said that
  // somebody else opened the shift.
  if (openerId.isEmpty() || openerId == state.session.actorId) {
    return std::nullopt;
  }
  // Trimmed before the test, so a name made of blanks counts as missing and does not leave a
  // sentence without a name.
  const QString name = json_values::textOrEmpty(json_values::member(*state.shift, "opened_by_name")).trimmed();
  if (name.isEmpty()) {
    return std::nullopt;
  }
  // Only an owner signs in with an e-mail address, which is no name to show.
  const QString shown = name.contains(QLatin1Char('@')) ? l10n::text("pos_role_owner") : name;
  return l10n::text("pos_opened_by", QMap<QString, QString>{{QStringLiteral("name"), shown}});
}

QWidget* ShiftBannerCard::counterPanel(const ShiftState& state, const QDateTime& now) {
  // The same test by which the constructor picks the body, so panel and body can't disagree about
  // the shift being open.
  const bool open = state.shift.has_value();
  auto* panel = new DecoratedFrame({.fill = QColor::fromRgba(kPanelStart),
                                    .border = QColor::fromRgba(kPanelEnd),
                                    .radius = PosUi::cardDecoration().radius});
  panel->setFixedWidth(kPanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(18, 16, 18, 16);
  layout->setSpacing(6);

  auto* status = row(8);
  const QRgb dot = open ? kOpenDot : kClosedDot;
  status->addWidget(new IconTile(ui::Icon::Circle, {.side = 10, .glyph = QColor::fromRgba(dot), .glyphPixels = 10}));
  // The capitals are made after translation; a script without letter case comes through unchanged.
  status->addWidget(label((open ? l10n::text("pos_status_shift_open") : l10n::text("pos_status_shift_closed")).toUpper(),
                          "fineStrong", open ? "success" : "onBandSoft", QStringLiteral("bannerStatus")));
  status->addStretch();
  layout->addLayout(status);

  // Anyone may tap the counter's name; only a manager gets the dialog.
  const bool manager = state.session.isManager();
  auto* counter = new KitButton(PosUi::counterLabel(state.session),
                                {.content = Qt::white, .radius = 8, .textPixels = 17, .weight = 800,
                                 .iconPixels = 14, .minHeight = 30, .padding = 0, .gap = 6},
                                manager ? std::optional(ui::Icon::Pencil) : std::nullopt);
  counter->setObjectName(QStringLiteral("bannerCounter"));
  // Attached for every user, while the pencil appears for managers only; ShiftBanner::_rename
  // repeats the manager check before it opens anything.
  counter->setAction(actions_.rename);
  auto* counterRow = row();
  counterRow->addWidget(counter);
  counterRow->addStretch();
  layout->addLayout(counterRow);

  // The shift's line and its opener exist only while a shift is open; a closed counter shows the
  // hint in their place.
  if (open) {
    const QString line = shiftLine(state, now);
    if (!line.isEmpty()) {
      layout->addWidget(label(line, "note", "onBandSoft", QStringLiteral("bannerShiftLine")));
    }
    if (const std::optional<QString> opener = openedBy(state)) {
      QLabel* opened = label(*opener, "noteStrong", "warning", QStringLiteral("bannerOpenedBy"));
      opened->setWordWrap(true);
      layout->addWidget(opened);
    }
  } else {
    QLabel* hint = label(l10n::text("pos_counter_idle_hint"), "note", "onBandSoft", QStringLiteral("bannerIdleHint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
  }
  layout->addStretch();
  return panel;
}

// Shown while no shift runs, so it has no figures. The badges still appear, as work waiting to be
// sent can remain after a shift has ended.
QWidget* ShiftBannerCard::closedBody(const ShiftState& state) {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(22, 16, 22, 16);
  layout->setSpacing(6);
  // A Latin name opening an Urdu title would turn the whole line left to right.
  const QString titleText =
      l10n::text("pos_start_day_title", QMap<QString, QString>{{QStringLiteral("name"), state.session.actorName}});
  QLabel* title = label(l10n::inPageDirection(titleText, QGuiApplication::isRightToLeft()), "panelTitle", "ink",
                        QStringLiteral("bannerTitle"));
  title->setWordWrap(true);
  layout->addWidget(title);
  QLabel* subtitle = label(l10n::text("pos_start_day_subtitle"), "note", "muted");
  subtitle->setWordWrap(true);
  layout->addWidget(subtitle);
  // badges gives null when there is nothing to report, and skipping it avoids an empty widget that
  // would still take up the layout's spacing.
  if (QWidget* waiting = badges(state)) {
    layout->addWidget(waiting);
  }
  layout->addStretch();
  auto* history = new KitButton(l10n::text("shift_history"), PosUi::outlineButton(), ui::Icon::History);
  history->setObjectName(QStringLiteral("bannerHistory"));
  history->setAction(actions_.history);
  auto* open = new KitButton(l10n::text("open_shift"), PosUi::primaryButton(ui::colors::success), ui::Icon::Plus);
  open->setObjectName(QStringLiteral("bannerOpen"));
  open->setAction(actions_.open);
  // The list's order is the order in the row: printer settings, history, then the main action of
  // opening a shift.
  layout->addWidget(buttonRow({iconButton(ui::Icon::Print, QStringLiteral("bannerPrinter"),
                                          l10n::text("pos_printer_settings"), actions_.printerSettings),
                               history, open}));
  return body;
}

// Called only with a shift set. It stacks the staff and badges, the four figures and the actions,
// and reads the sums from the summary instead of adding them up here.
QWidget* ShiftBannerCard::openBody(const ShiftState& state, const QString& currency) {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);

  auto* top = row();
  top->addWidget(staffBlock(state.session));
  top->addStretch();
  if (QWidget* waiting = badges(state)) {
    top->addWidget(waiting, 0, Qt::AlignTop);
  }
  layout->addLayout(top);

  auto* figures = row();
  // A shift may come without a summary; a default one then stands in, so the tiles are drawn all
  // the same.
  const ShiftSummary summary = state.summary.value_or(ShiftSummary{});
  // Captures the currency by reference, which is fine as the lambda is used only within this call.
  // Amounts are in minor units.
  const auto money = [&currency](qint64 minor) { return PosUi::money(currency, minor); };
  // In a blind close the expected cash gives way to bullets, so whoever counts the drawer is not
  // shown the figure to match. The other three tiles keep their values.
  const QString expected = state.session.blindClose() ? QString::fromUtf8(kBlindFigure) : money(summary.expectedCash());
  // One row per tile, in display order; the name becomes the widget's object name. Bills are a
  // count, so they go through PosUi::whole and carry no currency.
  const struct {
    const char* name;
    QRgb color;
    ui::Icon icon;
    QString label;
    QString value;
  } tiles[] = {
      {"bannerExpected", ui::colors::success, ui::Icon::Money, l10n::text("pos_drawer_expected"), expected},
      {"bannerCard", ui::colors::accent, ui::Icon::IdBadge, l10n::text("pos_tender_card"), money(summary.card)},
      {"bannerPetty", ui::colors::warning, ui::Icon::Tag, l10n::text("pos_petty_expenses"), money(summary.pettyExpense)},
      {"bannerBills", ui::colors::navy, ui::Icon::FileText, l10n::text("pos_bills"), PosUi::whole(summary.bills)},
  };
  for (const auto& tile : tiles) {
    PosStatTile* shown = PosUi::statTile(tile.color, tile.icon, tile.label, tile.value);
    shown->setObjectName(QString::fromLatin1(tile.name));
    // Equal stretch lets the four tiles share the extra width evenly, however long their values
    // are.
    figures->addWidget(shown, 1);
  }
  layout->addLayout(figures);

  auto* close = new KitButton(l10n::text("close_shift"), PosUi::primaryButton(ui::colors::danger), ui::Icon::Lock);
  close->setObjectName(QStringLiteral("bannerClose"));
  close->setAction(actions_.close);
  auto* movement = new KitButton(l10n::text("pos_cash_in_out"), PosUi::outlineButton(), ui::Icon::Exchange);
  movement->setObjectName(QStringLiteral("bannerMovement"));
  movement->setAction(actions_.movement);
  layout->addWidget(buttonRow(
      {close, movement,
       iconButton(ui::Icon::History, QStringLiteral("bannerHistory"), l10n::text("shift_history"), actions_.history),
       iconButton(ui::Icon::Print, QStringLiteral("bannerPrinter"), l10n::text("pos_printer_settings"),
                  actions_.printerSettings)}));
  return body;
}

// The buttons arrive without a parent; adding them to the layout of the new row makes them its
// children, so they are deleted along with it.
QWidget* ShiftBannerCard::buttonRow(const QList<QWidget*>& buttons) {
  // At the end, going on to a further line rather than cut a label short where the banner
  // is narrow or zoomed in.
  auto* row = new QWidget;
  auto* wrap = new WrapLayout(10, 8, row);
  for (QWidget* button : buttons) {
    wrap->addWidget(button);
  }
  return row;
}

// An owner is headed by the role, with the actor's name in the small line below; others are headed
// by their name, with manager or staff below. The avatar is made from the heading, so for an owner
// it follows the role too.
QWidget* ShiftBannerCard::staffBlock(const PosSession& session) {
  auto* block = new QWidget;
  auto* layout = new QHBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  const bool owner = session.isOwner();
  const QString shown = owner ? l10n::text("pos_role_owner") : session.actorName;
  layout->addWidget(PosUi::avatar(shown, 40), 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(1);
  lines->addWidget(label(l10n::text("pos_receipt_counter_staff"), "fine", "muted"));
  auto* name = new ElidedLabel(shown);
  name->setObjectName(QStringLiteral("bannerStaffName"));
  name->setProperty("role", QStringLiteral("panelTitle"));
  name->setProperty("tone", QStringLiteral("ink"));
  lines->addWidget(name);
  // Owner is tested before manager, so an owner gets the name here even if the session also counts
  // as a manager.
  const QString third = owner ? session.actorName
                              : session.isManager() ? l10n::text("pos_role_manager")
                                                  : l10n::text("pos_role_staff");
  lines->addWidget(label(third, "fine", "muted", QStringLiteral("bannerStaffRole")));
  lines->addStretch();
  layout->addLayout(lines, 1);
  return block;
}

// The two badges are independent: three waiting entries alone give one amber pill, and a remote
// close as well adds a red one after it. Callers must check for null, which means neither applies.
QWidget* ShiftBannerCard::badges(const ShiftState& state) {
  const bool waiting = state.pending > 0;
  const bool forceClosed = state.forceClosedRemotely();
  if (!waiting && !forceClosed) {
    return nullptr;
  }
  auto* badges = new QWidget;
  auto* layout = new QHBoxLayout(badges);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  if (waiting) {
    Pill* pending = PosUi::pill(
        l10n::text("pos_pending_sync", QMap<QString, QString>{{QStringLiteral("n"), QString::number(state.pending)}}),
        kPendingAmber, ui::Icon::Upload);
    pending->setObjectName(QStringLiteral("bannerPendingBadge"));
    layout->addWidget(pending);
  }
  if (forceClosed) {
    Pill* closed = PosUi::pill(l10n::text("pos_force_closed_warning"), ui::colors::danger, ui::Icon::Warning);
    closed->setObjectName(QStringLiteral("bannerForceClosedBadge"));
    layout->addWidget(closed);
  }
  // The stretch takes up the spare width, so the pills keep their own size at the start of the
  // row.
  layout->addStretch();
  return badges;
}

// The button has no text, so the tooltip is the only wording that tells the user what the icon
// does.
KitButton* ShiftBannerCard::iconButton(ui::Icon icon, const QString& name, const QString& tooltip,
                                       const std::function<void()>& action) {
  auto* button = new KitButton(QString(), PosUi::outlineButton(), icon);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  button->setAction(action);
  return button;
}
