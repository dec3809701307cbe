/*
 * Draws one filter as a rounded pill and offers its choices in a popup menu. A pick is only handed
 * to the callback; the pill itself changes when its owner answers with setValue. Whether the shown
 * choice differs from the neutral one decides the text, font weight and colours. sizeHint and
 * paintEvent work from the same measures, so a change to one needs the same change in the other.
 */
#include "screens/customers/register/filter_pill.h"

#include <QMenu>
#include <QPainter>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"

namespace {

constexpr double kPillHeight = 34;
constexpr double kPillPadding = 12;
constexpr double kPillIcon = 14;
constexpr double kGap = 6;
constexpr double kPillTextPixels = 12.5;

}  // namespace

// The members are initialised in the order the class declares them, so options_ is already filled
// when shown_ takes its first entry. An empty list leaves shown_ empty.
FilterPill::FilterPill(ui::Icon icon, const QString& labelKey, QStringList options, QString neutral,
                       std::function<void(const QString&)> onPicked, QWidget* parent)
    : QAbstractButton(parent),
      icon_(icon),
      label_(l10n::text(labelKey.toUtf8().constData())),
      options_(std::move(options)),
      neutral_(std::move(neutral)),
      shown_(options_.value(0)),
      onPicked_(std::move(onPicked)),
      menu_(new QMenu(this)) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(label_);
  connect(this, &QAbstractButton::clicked, this, &FilterPill::showMenu);
  KeyActivation::install(this);
}

void FilterPill::setValue(const QString& value) {
  shown_ = options_.contains(value) ? value : options_.value(0);
  setAccessibleName(text());
  // A new choice changes both the text and its weight, and so the width; the layout has to ask for
  // the size again before the repaint is right.
  updateGeometry();
  update();
}

QString FilterPill::text() const {
  return isActive() ? label_ + QStringLiteral(": ") + l10n::text(shown_.toUtf8().constData()) : label_;
}

void FilterPill::showMenu() {
  // The entries are rebuilt at each opening, so the tick and the bold font follow the value shown
  // now.
  menu_->clear();
  for (const QString& option : options_) {
    const bool current = option == shown_;
    QAction* entry = menu_->addAction(ui::icon(current ? ui::Icon::CheckCircle : ui::Icon::Circle,
                                               current ? ui::colors::accent : ui::colors::faint),
                                      l10n::text(option.toUtf8().constData()));
    QFont font = entry->font();
    font.setBold(current);
    entry->setFont(font);
    // The option is captured by copy because the entry fires after this loop has ended. shown_ is
    // left as it is here.
    connect(entry, &QAction::triggered, this, [this, option] { onPicked_(option); });
  }
  menu_->popup(mapToGlobal(QPoint(0, height())));
}

QSize FilterPill::sizeHint() const {
  const QFont font = ui::scaledFont(this, kPillTextPixels, isActive() ? 700 : 600);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
  // Two paddings, the icon, two gaps and the 10 of the arrow: 24 + 14 + 6 + 6 + 10 = 60 before
  // scaling.
  const double natural = 2 * kPillPadding + kPillIcon + kGap + kGap + 10;
  // The cast drops the fraction, so one pixel is added to keep the text from being cut: at scale
  // 1, a text 50.4 wide gives 110 + 1 = 111.
  return {static_cast<int>(ui::scaled(this, natural) + textWidth) + 1, ui::scaledPixels(this, kPillHeight)};
}

void FilterPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel of inset centres the one-pixel outline on whole pixels, inside the widget.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor accent = QColor::fromRgba(ui::colors::accent);
  QColor fill = accent;
  fill.setAlphaF(0.08f);
  painter.setPen(QPen(isActive() ? accent : QColor::fromRgba(ui::colors::fieldBorder), 1));
  painter.setBrush(isActive() ? fill : QColor::fromRgba(ui::colors::surface));
  painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
  const QColor content = isActive() ? accent : QColor::fromRgba(ui::colors::text);
  const double padding = ui::scaled(this, kPillPadding);
  const double icon = ui::scaled(this, kPillIcon);
  const double gap = ui::scaled(this, kGap);
  const double arrow = ui::scaled(this, 10);
  const bool mirrored = layoutDirection() == Qt::RightToLeft;
  // Offsets count from the leading edge, so one set of numbers serves both directions. In a
  // right-to-left layout with the body's right edge at 160, offset 12 and width 14 start at 160 -
  // 12 - 14 = 134.
  const auto place = [&](double offset, double width) {
    return mirrored ? QRectF(body.right() - offset - width, body.top(), width, body.height())
                    : QRectF(body.left() + offset, body.top(), width, body.height());
  };
  ui::paintGlyph(painter, place(padding, icon), icon_, content, icon * 0.9);
  painter.setFont(ui::scaledFont(this, kPillTextPixels, isActive() ? 700 : 600));
  painter.setPen(content);
  const double textLeft = padding + icon + gap;
  const double textWidth = body.width() - textLeft - gap - arrow - padding;
  painter.drawText(place(textLeft, textWidth), Qt::AlignVCenter | Qt::AlignHCenter, text());
  ui::paintGlyph(painter, place(body.width() - padding - arrow, arrow), ui::Icon::ChevronDown, content, arrow * 0.8);
  if (hasFocus()) {
    const double ring = ui::scaled(this, 2);
    // The stroke is centred on its path, so half its width is taken off each side to keep it
    // within the widget.
    const QRectF edge = QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    ui::paintFocusRing(painter, this, edge, edge.height() / 2);
  }
}
