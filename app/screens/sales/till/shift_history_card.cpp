/*
 * Builds the whole card once, in the constructor, from a single server row, and has no way to
 * update it, so a shift that changes needs a new card. The tone is chosen first from isClosed()
 * and handed to the title line, whose pills and print button share it. The title, people and
 * figures, plus the notes if there are any, are stacked in one column, which PosUi::card then
 * frames.
 */
#include "screens/sales/till/shift_history_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

namespace {

constexpr QRgb kClosedGrey = 0xFF64748B;
constexpr QRgb kNotesTint = 0xFFFFFBEB;

// The label is made without a parent. The layout it is added to gives it one, so a caller that
// does not add it has to delete it.
QLabel* label(const QString& text, const char* role, const char* tone) {
  auto* shown = new QLabel(text);
  shown->setProperty("role", QString::fromLatin1(role));
  shown->setProperty("tone", QString::fromLatin1(tone));
  return shown;
}

// "05 Mar 2024, 02:07 PM" in local time; "-" for no time.
QString timeText(const std::optional<QDateTime>& moment) {
  // The C locale keeps the month names and AM/PM in English whatever language the app shows. With
  // AP the hours run from 01 to 12, so 14:07 reads 02:07 PM and 00:30 reads 12:30 AM. No time zone
  // is converted here: the moment is printed in the one it carries.
  return moment ? l10n::leftToRight(QLocale::c().toString(*moment, QStringLiteral("dd MMM yyyy, hh:mm AP")))
                : QStringLiteral("-");
}

// "opened_at: <time>" over "opened_by: <name>".
QWidget* metricCol(const QString& timeLabel, const std::optional<QDateTime>& moment, const QString& personLabel,
                   const QString& person) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(label(timeLabel + QStringLiteral(": ") + timeText(moment), "caption", "text"));
  layout->addWidget(label(personLabel + QStringLiteral(": ") + person, "caption", "text"));
  return column;
}

}  // namespace

ShiftHistoryCard::ShiftHistoryCard(const QString& currency, const ServerShiftRow& row, std::function<void()> onPrint,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("shiftCard"));
  const QRgb tone = row.isClosed() ? kClosedGrey : ui::colors::success;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(titleLine(row, tone));
  // titleLine() has just created print_ with an empty action, as it does not get onPrint. Before
  // that call print_ is null, so this line has to stay below it.
  print_->setAction(std::move(onPrint));
  column->addWidget(peopleLine(row));
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setProperty("tone", QStringLiteral("faint"));
  column->addWidget(divider);
  column->addWidget(figures(currency, row));
  // A shift without notes gets no box at all, which also spares the column an extra gap of 10.
  if (const QString notes = row.notes(); !notes.isEmpty()) {
    column->addWidget(notesBox(notes));
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The two states differ in the border too: an open shift repeats its green, while a closed one
  // takes the neutral border colour and not the grey of its pills.
  layout->addWidget(PosUi::card(content, QColor::fromRgba(row.isClosed() ? ui::colors::secondaryBorder : tone),
                                QMargins(16, 14, 16, 14)));
}

QWidget* ShiftHistoryCard::titleLine(const ServerShiftRow& row, QRgb tone) {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(PosUi::pill(QStringLiteral("Shift #") + l10n::leftToRight(row.number()), tone, ui::Icon::History));
  layout->addWidget(PosUi::pill(row.isClosed() ? QStringLiteral("CLOSED") : QStringLiteral("ACTIVE"), tone));
  layout->addStretch(1);
  print_ = AppButtons::secondary(l10n::text("print_z_report"), {}, {.color = tone, .icon = ui::Icon::Print});
  layout->addWidget(print_);
  return line;
}

QWidget* ShiftHistoryCard::peopleLine(const ServerShiftRow& row) {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  layout->addWidget(metricCol(l10n::text("opened_at"), row.openedAt(), l10n::text("opened_by"), row.openedBy()));
  // An open shift has no closing time or person to show. Its single column stays at the start edge
  // because the stretch below takes the rest of the width.
  if (row.isClosed()) {
    layout->addWidget(metricCol(l10n::text("closed_at"), row.closedAt(), l10n::text("closed_by"), row.closedBy()));
  }
  layout->addStretch(1);
  return line;
}

QWidget* ShiftHistoryCard::figures(const QString& currency, const ServerShiftRow& row) {
  struct Figure {
    QString caption;
    const char* key;
    const char* tone;
    bool isBold;
  };
  // The key names the amount to read from the row, while the caption is already translated. Only
  // the net cash is bold, as the result of the other figures.
  const Figure all[] = {{l10n::text("opening_balance"), "opening_balance", "ink", false},
                        {l10n::text("total_sales"), "total_sales", "success", false},
                        {l10n::text("total_expenses"), "total_expenses", "danger", false},
                        {l10n::text("net_cash"), "net_cash", "accent", true}};
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(12);
  layout->setVerticalSpacing(2);
  int place = 0;
  // Each figure fills one grid column, caption in row 0 and value in row 1, so net_cash, the
  // fourth, lands in column 3. The equal stretch shares the spare width evenly among them.
  for (const Figure& figure : all) {
    layout->addWidget(label(figure.caption, "fine", "muted"), 0, place);
    QLabel* value = label(l10n::leftToRight(PosUi::money(currency, row.amount(figure.key))),
                          figure.isBold ? "panelTitle" : "label", figure.tone);
    // A figure alone reads left to right, which would set it at the left of a
    // right-to-left page: it keeps to the start edge of its caption instead.
    value->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                        (Localizer::instance().isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    layout->addWidget(value, 1, place);
    layout->setColumnStretch(place, 1);
    ++place;
  }
  return grid;
}

QWidget* ShiftHistoryCard::notesBox(const QString& notes) {
  auto* box = new DecoratedFrame(PosUi::cardDecoration({.border = QColor::fromRgba(ui::colors::fieldBorder),
                                                        .color = QColor::fromRgba(kNotesTint),
                                                        .radius = 10}));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(8);
  // Aligned to the top, the icon stays beside the first line when the notes wrap over several.
  layout->addWidget(new IconLabel(ui::Icon::FileText, "small", "warning"), 0, Qt::AlignTop);
  QLabel* text = label(l10n::text("notes") + QStringLiteral(": ") + notes, "caption", "text");
  // Wrapping, together with the stretch of 1 below, makes a long note grow downwards instead of
  // widening the card.
  text->setWordWrap(true);
  layout->addWidget(text, 1);
  return box;
}
