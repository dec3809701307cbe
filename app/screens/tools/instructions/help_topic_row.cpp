/*
 * Paints a topic row by hand from one number, selection_, which runs from 0 for the plain look to
 * 1 for the selected one. setSelected changes selected_ at once and starts a fade; each step of
 * the fade stores selection_ and repaints. Measuring and painting share body, titleWidth and
 * titleFont, so the height given to the layout suits the width the title is drawn in. A click only
 * emits the button's signal; the owner decides whether to call setSelected.
 */
#include "screens/tools/instructions/help_topic_row.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// Natural sizes (zoom 1).
constexpr double kShadowRoom = 4;
constexpr double kPaddingX = 12;
constexpr double kPaddingY = 12;
constexpr double kIconBox = 22;
constexpr double kIconPixels = 17;
constexpr double kGap = 10;
constexpr double kArrowGap = 6;
constexpr double kArrowBox = 12;
// Least height of the card; minimumSizeHint uses it for the width too.
constexpr double kMinBody = 48;
constexpr double kRadius = 12;
constexpr double kTitlePixels = 14;
constexpr int kPlainWeight = 500;
constexpr int kSelectedWeight = 700;
constexpr double kNaturalWidth = 296;

// The fade counts from 0 to 1, while ui::mixed is given a percentage.
QColor blend(QRgb from, QRgb to, double amount) { return ui::mixed(from, to, amount * 100); }

}  // namespace

HelpTopicRow::HelpTopicRow(ui::Icon icon, const QString& title, bool selected, QWidget* parent)
    : QAbstractButton(parent),
      icon_(icon),
      selected_(selected),
      selection_(selected ? 1 : 0),
      fade_(new QVariantAnimation(this)) {
  setText(title);
  // Makes Qt send the hover events that event() waits for.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  // Reached with the Tab key, where a ring shows it; a click does not leave one behind.
  KeyActivation::install(this);
  // Not fixed to its hint: its height follows the width it is given (a title wraps).
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  fade_->setDuration(kFadeMilliseconds);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    selection_ = value.toDouble();
    update();
  });
}

// Starts from the present selection_, so a change in mid-fade does not jump: a row deselected at
// 0.4 goes from 0.4 to 0. A call that changes nothing returns early and leaves a running fade
// alone.
void HelpTopicRow::setSelected(bool selected) {
  if (selected == selected_) {
    return;
  }
  selected_ = selected;
  fade_->stop();
  fade_->setStartValue(selection_);
  fade_->setEndValue(selected ? 1.0 : 0.0);
  fade_->start();
}

QRectF HelpTopicRow::body(const QRectF& widget) const {
  const double room = ui::scaled(this, kShadowRoom);
  return widget.adjusted(room, room, -room, -room);
}

// The arrow's room is set aside in unselected rows too, so a title does not wrap differently once
// selected. At zoom 1 the fixed parts take 24 + 22 + 10 + 6 + 12 = 74, which leaves 214 of a 288
// wide body. The lower limit of 1 keeps the width positive in a very narrow row.
double HelpTopicRow::titleWidth(double bodyWidth) const {
  const double taken = 2 * kPaddingX + kIconBox + kGap + kArrowGap + kArrowBox;
  return std::max(1.0, bodyWidth - ui::scaled(this, taken));
}

QFont HelpTopicRow::titleFont(int weight) const { return ui::scaledFont(this, kTitlePixels, weight); }

int HelpTopicRow::heightForWidth(int width) const {
  // Measured in the bolder weight, so the row keeps its height when it is selected.
  const double textWidth = titleWidth(width - 2 * ui::scaled(this, kShadowRoom));
  const QFontMetricsF metrics(titleFont(kSelectedWeight));
  // The huge height leaves the width as the only limit, so the result is the full height of the
  // wrapped title.
  const QRectF text = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, this->text());
  // At zoom 1, a title 18 high needs 18 + 24 = 42 and gets the minimum of 48; one 36 high gets 60.
  // The shadow's room then adds 8 to either.
  const double bodyHeight = std::max(ui::scaled(this, kMinBody), text.height() + 2 * ui::scaled(this, kPaddingY));
  // Rounded up, since rounding down could cut into the room the title needs.
  return static_cast<int>(std::ceil(bodyHeight + 2 * ui::scaled(this, kShadowRoom)));
}

QSize HelpTopicRow::sizeHint() const {
  const int width = ui::scaledPixels(this, kNaturalWidth);
  return {width, heightForWidth(width)};
}

QSize HelpTopicRow::minimumSizeHint() const {
  const int width = ui::scaledPixels(this, kMinBody + 2 * kShadowRoom);
  // At zoom 1 this is 48 + 8 = 56, the same as the least height heightForWidth returns.
  return {width, ui::scaledPixels(this, kMinBody + 2 * kShadowRoom)};
}

void HelpTopicRow::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
    // Scale and font both affect the measured height, so the layout has to ask again.
    updateGeometry();
  }
}

bool HelpTopicRow::event(QEvent* event) {
  if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
    // paintEvent reads underMouse(), so entering and leaving each need a repaint.
    update();
  }
  return QAbstractButton::event(event);
}

void HelpTopicRow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = body(QRectF(rect()));
  const double radius = ui::scaled(this, kRadius);
  const double s = selection_;

  // The selected look is drawn at a strength of s: halfway through a fade the card's fill is at 50
  // percent. The hover tint waits for s to reach 0, so the two are not painted over each other.
  if (s > 0) {
    ui::paintSoftShadow(painter, card, radius, ui::withAlpha(ui::colors::shade, 9 * s),
                        QPointF(0, ui::scaled(this, 1)), ui::scaled(this, 6));
    painter.setPen(QPen(ui::withAlpha(ui::colors::hairline, 100 * s), ui::scaled(this, 1)));
    painter.setBrush(ui::withAlpha(ui::colors::surface, 100 * s));
    painter.drawRoundedRect(card, radius, radius);
  } else if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::withAlpha(ui::colors::brand, 6));
    painter.drawRoundedRect(card, radius, radius);
  }
  if (hasFocus()) {
    painter.setPen(QPen(ui::withAlpha(ui::colors::brand, 55), ui::scaled(this, 1.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card, radius, radius);
  }

  // Laid out from the reading start; mirrored in a right-to-left page.
  const QRect area = card.toAlignedRect();
  // Turns a distance from the reading start into a place on screen. In a card from x = 4 with a
  // width of 288, the icon's start of 12 and width of 22 give x = 16 from left to right and x =
  // 258 when mirrored.
  const auto visual = [&](double start, double width) {
    const QRect logical(static_cast<int>(std::round(card.left() + start)), area.top(),
                        static_cast<int>(std::round(width)), area.height());
    return QRectF(QStyle::visualRect(layoutDirection(), area, logical));
  };
  const double pad = ui::scaled(this, kPaddingX);
  const double iconBox = ui::scaled(this, kIconBox);
  const double gap = ui::scaled(this, kGap);
  const double textWidth = titleWidth(card.width());

  ui::paintGlyph(painter, visual(pad, iconBox), icon_, blend(ui::colors::muted, ui::colors::brand, s),
                 ui::scaled(this, kIconPixels));

  // The weight switches once, halfway through the fade, while the colours change gradually.
  const int weight = s >= 0.5 ? kSelectedWeight : kPlainWeight;
  painter.setFont(titleFont(weight));
  painter.setPen(blend(ui::colors::muted, ui::colors::ink, s));
  painter.drawText(visual(pad + iconBox + gap, textWidth), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   text());

  if (s > 0) {
    // visual() mirrors only the arrow's place, so the glyph's direction has to be chosen
    // separately.
    const ui::Icon forward = layoutDirection() == Qt::RightToLeft ? ui::Icon::ChevronLeft : ui::Icon::ChevronRight;
    // At zoom 1 and a card width of 288 this is 12 + 22 + 10 + 214 + 6 = 264; the 12 wide box ends
    // at 276, leaving the end padding free.
    const double arrowStart = pad + iconBox + gap + textWidth + ui::scaled(this, kArrowGap);
    ui::paintGlyph(painter, visual(arrowStart, ui::scaled(this, kArrowBox)), forward,
                   ui::withAlpha(ui::colors::ink, 100 * s), ui::scaled(this, 12));
  }
}
