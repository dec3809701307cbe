/*
 * Turns till values into display text and builds the widgets and looks that the till screens
 * share. Amounts are written and read back through the same cached number pattern, so what one
 * function prints another can parse. The errorText overloads narrow their argument down to a
 * PosFailure or settle for the generic text. The widget builders create their result without a
 * parent, so the caller must put it into a layout or give it a parent, or it leaks. Nothing is
 * kept between calls except the number patterns and one regular expression.
 */
#include "screens/sales/pos_ui.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "l10n/graphemes.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "services/pos/pos_failure.h"
#include "services/pos/pos_session.h"
#include "services/pos/shift_math.h"
#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/floating_message.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

namespace {

// The machine's regional conventions as at the first amount written; never rebuilt.
const NumberPattern& twoDecimals() {
  // The two 2s fix the decimals at exactly two, so 5 is written with two decimals as well.
  static const NumberPattern pattern(QLocale::system(), 2, 2);
  return pattern;
}

const NumberPattern& wholeNumber() {
  static const NumberPattern pattern(QLocale::system(), 0, 0);
  return pattern;
}

}  // namespace

QString PosUi::money(const QString& symbol, qint64 minorUnits) {
  // Minor units are hundredths: 250050 becomes 2500.50 before the pattern applies the regional
  // separators.
  return symbol + QLatin1Char(' ') + twoDecimals().format(static_cast<double>(minorUnits) / 100.0);
}

// Takes whole currency units, not minor ones; passing 250050 here would show an amount a hundred
// times larger than money() does.
QString PosUi::moneyNum(const QString& symbol, double amount) {
  return symbol + QLatin1Char(' ') + twoDecimals().format(amount);
}

QString PosUi::whole(double number) { return wholeNumber().format(number); }

std::optional<qint64> PosUi::parsePaisa(const QString& text) {
  // Read with the same conventions the amounts are written with.
  const std::optional<double> amount = twoDecimals().parse(text);
  // An empty result means unreadable text and must be told apart from an amount of zero.
  if (!amount) {
    return std::nullopt;
  }
  return ShiftMath::toPaisa(*amount);
}

// Both casts cut off the remainder: 3725 seconds are 1 hour and 62 minutes, 62 % 60 leaves 2, and
// the last 5 seconds are dropped. Anything under a minute reads as 0 minutes.
QString PosUi::duration(std::chrono::seconds span) {
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(span).count();
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
  const QString m = l10n::leftToRight(QString::number(minutes));
  if (hours < 1) {
    return l10n::text("pos_duration_m", QMap<QString, QString>{{QStringLiteral("m"), m}});
  }
  return l10n::text(
      "pos_duration_hm",
      QMap<QString, QString>{{QStringLiteral("h"), l10n::leftToRight(QString::number(hours))}, {QStringLiteral("m"), m}});
}

// A name made only of spaces counts as no name, so it falls through to the number.
QString PosUi::counterLabel(const std::optional<QString>& name, std::optional<qint64> number) {
  const QString trimmed = name.value_or(QString()).trimmed();
  if (!trimmed.isEmpty()) {
    return trimmed;
  }
  if (number) {
    return l10n::text("pos_counter_numbered", QMap<QString, QString>{{QStringLiteral("n"), QString::number(*number)}});
  }
  return l10n::text("pos_counter_unnamed");
}

QString PosUi::counterLabel(const PosSession& session) {
  return counterLabel(session.counterName, session.counterNumber);
}

QString PosUi::errorText(const PosFailure& failure) {
  // The key is the till's code, so it is looked up as it stands rather than as a literal.
  const QString key = failure.messageKey();
  // The argument list has one entry in either case; a null argument becomes an empty string.
  const QString arg = failure.arg().isNull() ? QString() : failure.arg().toString();
  const QString translated = Localizer::instance().text(key, QStringList{arg});
  // A result equal to the key is taken to mean that the code has no translation, so the user sees
  // the generic text instead of a raw code.
  return translated != key ? translated : l10n::text("pos_err_generic");
}

// The cast finds the PosFailure behind a base reference, so a catch of std::exception still gives
// the specific message. The what() text of other exceptions is not shown.
QString PosUi::errorText(const std::exception& error) {
  if (const auto* failure = dynamic_cast<const PosFailure*>(&error)) {
    return errorText(*failure);
  }
  return l10n::text("pos_err_generic");
}

QString PosUi::errorText(const PosError& error) {
  if (const auto* failure = std::get_if<PosFailure>(&error)) {
    return errorText(*failure);
  }
  return l10n::text("pos_err_generic");
}

// Splits at spaces, @, dots, underscores and hyphens and uses the first two parts:
// "front.desk@shop" gives "FD". A single part gives its first two characters, so "cashier" becomes
// "CA", and a name with nothing but separators gives "?".
QString PosUi::initials(const QString& name) {
  static const QRegularExpression separators(QStringLiteral(R"([\s@._\-]+)"));
  const QStringList parts = name.trimmed().split(separators, Qt::SkipEmptyParts);
  if (parts.isEmpty()) {
    return QStringLiteral("?");
  }
  if (parts.size() == 1) {
    return Graphemes::leading(parts.first(), 2).toUpper();
  }
  return (Graphemes::leading(parts.at(0), 1) + Graphemes::leading(parts.at(1), 1)).toUpper();
}

// Changing a shift, the mask or the palette's size or order gives existing names other colours.
QRgb PosUi::colorFor(const QString& name) {
  // A hash of the name's UTF-16 units, the same on every machine and in every run.
  quint32 hash = 0;
  for (const QChar unit : name) {
    // The arithmetic is unsigned 32-bit and wraps around on overflow, which the result relies on.
    hash += unit.unicode();
    hash += hash << 10;
    hash ^= hash >> 6;
  }
  hash += hash << 3;
  hash ^= hash >> 11;
  hash += hash << 15;
  // Keeps the low 30 bits; a wider mask would change the palette index of many names.
  hash &= 0x3FFFFFFF;
  // An empty name skips the loop and ends here with 0, so it gets the colour for 1.
  if (hash == 0) {
    hash = 1;
  }
  return ui::colors::namePalette.at(hash % ui::colors::namePalette.size());
}

// The position matters only for a denomination that has no tone of its own.
QRgb PosUi::noteColor(double denomination, int position) {
  // The fraction is dropped before the comparison, so 20.5 would match a tone listed for 20.
  const auto whole = static_cast<long long>(std::trunc(denomination));
  for (const ui::colors::BanknoteTone& note : ui::colors::banknotes) {
    if (note.denomination == whole) {
      return note.color;
    }
  }
  const auto count = static_cast<int>(ui::colors::banknoteFallback.size());
  // C++ gives a negative remainder for a negative position, so the count is added and the
  // remainder taken again. With five colours, position 7 gives 2 and position -1 gives (-1 + 5) %
  // 5 = 4.
  return ui::colors::banknoteFallback.at(static_cast<std::size_t>(((position % count) + count) % count));
}

// Reaches only the error and success tones; a warning or plain news needs the overload that takes
// a tone.
void PosUi::snack(QWidget* context, const QString& message, bool error) {
  snack(context, message, error ? FloatingMessage::Tone::Error : FloatingMessage::Tone::Success);
}

void PosUi::snack(QWidget* context, const QString& message, FloatingMessage::Tone tone) {
  // Stays in place for Plain; a tone added without its own case would get this icon too.
  ui::Icon icon = ui::Icon::InfoCircle;
  switch (tone) {
    case FloatingMessage::Tone::Success:
      icon = ui::Icon::CheckCircle;
      break;
    case FloatingMessage::Tone::Warning:
      icon = ui::Icon::Warning;
      break;
    case FloatingMessage::Tone::Error:
      icon = ui::Icon::ExclamationCircle;
      break;
    case FloatingMessage::Tone::Plain:
      break;
  }
  FloatingMessage::queue(context, message, tone, icon);
}

// The text is white whatever the fill, so a caller's fill has to be dark enough to read it on.
ButtonLook PosUi::primaryButton(std::optional<QRgb> fill) {
  return {.fill = QColor::fromRgba(fill.value_or(ui::colors::ink)),
          .content = Qt::white,
          .radius = 12,
          .textPixels = 14,
          .weight = 800};
}

// One tone colours both the text and, thinned by withAlpha, the border, so the two stay matched.
ButtonLook PosUi::outlineButton(std::optional<QRgb> color) {
  const QRgb tone = color.value_or(ui::colors::ink);
  return {.border = ui::withAlpha(tone, 35),
          .content = QColor::fromRgba(tone),
          .radius = 12,
          .textPixels = 13,
          .weight = 700};
}

QWidget* PosUi::dialogHeader(QRgb color, ui::Icon icon, const QString& title, const QString& subtitle) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(new IconTile(
      icon,
      {.side = 44, .radius = 13, .fill = ui::withAlpha(color, 12), .glyph = QColor::fromRgba(color), .glyphPixels = 23},
      header));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* heading = new ElidedLabel(title, 1, header);
  heading->setProperty("role", QStringLiteral("dialogTitle"));
  heading->setProperty("tone", QStringLiteral("heading"));
  titles->addWidget(heading);
  // Without a subtitle no label is created, so no empty line or extra spacing pushes the title off
  // centre.
  if (!subtitle.isEmpty()) {
    auto* line = new ElidedLabel(subtitle, 2, header);
    line->setProperty("role", QStringLiteral("note"));
    line->setProperty("tone", QStringLiteral("muted"));
    titles->addWidget(line);
  }
  row->addLayout(titles, 1);
  return header;
}

// The options are taken by value so that onClose can be moved on into the hero.
PosDialogHero* PosUi::dialogHero(ui::Icon icon, const QString& subtitle, const QString& title, PosHeroOptions options) {
  const auto gradient =
      options.gradient.value_or(std::pair{QColor::fromRgba(ui::colors::ink), QColor::fromRgba(ui::colors::navy)});
  return new PosDialogHero({.icon = icon,
                            .title = title,
                            .subtitle = subtitle,
                            .gradient = gradient,
                            .onClose = std::move(options.onClose),
                            .trailing = options.trailing});
}

PosGlassesWatermark* PosUi::glassesWatermark(double size, double opacity) {
  return new PosGlassesWatermark(size, opacity);
}

Pill* PosUi::pill(const QString& text, QRgb color, std::optional<ui::Icon> icon) {
  return new Pill(text, color, {.fillPercent = 12, .textPixels = 12, .weight = 800, .iconPixels = 14, .gap = 5}, icon);
}

PosAvatar* PosUi::avatar(const QString& name, double size) { return new PosAvatar(name, size); }

// Only fill, border colour and radius can be varied; border width and shadow are the same for all
// cards.
CardLook PosUi::cardDecoration(PosCardOptions options) {
  return {.fill = options.color.value_or(QColor::fromRgba(ui::colors::surface)),
          .border = options.border.value_or(QColor::fromRgba(ui::colors::fieldBorder)),
          .borderWidth = 1,
          .radius = options.radius,
          .shadow = ui::withAlpha(ui::colors::ink, 6),
          .shadowOffset = QPointF(0, 8),
          .shadowBlur = 24};
}

// The layout makes the frame the child's parent, so the child is deleted with the card. Only the
// border can be overridden here; fill and radius keep their defaults.
DecoratedFrame* PosUi::card(QWidget* child, std::optional<QColor> border, QMargins padding) {
  auto* frame = new DecoratedFrame(cardDecoration({.border = border}));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(padding);
  layout->addWidget(child);
  return frame;
}

// An entry in error keeps the danger colour while focused and only thickens from 1 to 2, so moving
// the focus there does not hide the error.
FieldDecoration PosUi::input(const QString& label, PosInputOptions options) {
  using namespace ui::colors;
  // Shared by the normal state only; the other states below each set their own colour and width.
  const FieldBorder plain{QColor::fromRgba(fieldBorder), 1};
  return {.label = label,
          .icon = options.icon,
          .hint = options.hint,
          .prefixText = options.prefix,
          .look = {.fill = QColor::fromRgba(surfaceTint),
                   .fillDisabled = QColor::fromRgba(surfaceTint),
                   .normal = plain,
                   .disabled = {ui::withAlpha(ink, 12), 1},
                   .focused = {QColor::fromRgba(navy), 1.6},
                   .error = {QColor::fromRgba(danger), 1},
                   .focusedError = {QColor::fromRgba(danger), 2},
                   .radius = 14,
                   .label = QColor::fromRgba(muted),
                   .labelPixels = 14,
                   .labelWeight = 400,
                   .hint = QColor::fromRgba(faint),
                   .icon = QColor::fromRgba(muted),
                   .iconDisabled = QColor::fromRgba(faint),
                   .iconPixels = 20,
                   .helper = QColor::fromRgba(muted),
                   .errorText = QColor::fromRgba(danger),
                   .minHeight = 48}};
}

QWidget* PosUi::sectionTitle(const QString& text, ui::Icon icon, QWidget* trailing) {
  auto* title = new QWidget;
  auto* row = new QHBoxLayout(title);
  // The bottom margin of 10 is the gap to whatever follows, so a layout stacking a title on its
  // content needs no spacing of its own.
  row->setContentsMargins(0, 0, 0, 10);
  row->setSpacing(8);
  row->addWidget(
      new IconTile(icon, {.side = 18, .glyph = QColor::fromRgba(ui::colors::navy), .glyphPixels = 18}, title));
  auto* label = new QLabel(text, title);
  label->setProperty("role", QStringLiteral("sectionTitle"));
  label->setProperty("tone", QStringLiteral("heading"));
  // The stretch pushes a trailing widget to the far end of the row.
  row->addWidget(label, 1);
  if (trailing != nullptr) {
    row->addWidget(trailing);
  }
  return title;
}

PosStatTile* PosUi::statTile(QRgb color, ui::Icon icon, const QString& label, const QString& value) {
  return new PosStatTile(color, icon, label, value);
}

// The value falls back to the heading colour here, because the row's own default is an invalid
// QColor.
PosSummaryRow* PosUi::summaryRow(const QString& label, const QString& value, PosSummaryOptions options) {
  return new PosSummaryRow({.label = label,
                            .value = value,
                            .bold = options.bold,
                            .color = options.color.value_or(QColor::fromRgba(ui::colors::heading)),
                            .icon = options.icon,
                            .size = options.size});
}

// The colour is settled now, so the chip itself never needs the position.
PosNoteChip* PosUi::noteChip(int count, double denomination, int position, std::function<void()> onTap) {
  return new PosNoteChip(count, denomination, noteColor(denomination, position), std::move(onTap));
}
