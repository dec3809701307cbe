/*
 * Paints one quick action as a button and animates its hover lift. Enter and leave events run one
 * shared animation toward kLift or back to 0; its ticks store lift_ and repaint, and paintEvent()
 * derives the card's offset and shadow from it. The height follows the width through aspect_,
 * which setAspect() changes from outside. Tile and text areas are mirrored by hand for
 * right-to-left layouts.
 */
#include "screens/dashboard/quick_action_card.h"

#include <QPainter>
#include <QVariantAnimation>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// In unscaled pixels, like lift_; paintEvent() scales both as it draws.
constexpr double kLift = 5;
// Room kept free on each side of the card inside the widget. heightForWidth() adds it twice, so
// both must use the same value.
constexpr double kMargin = 8;

}  // namespace

QuickActionCard::QuickActionCard(const QuickAction& action, double aspect, QWidget* parent)
    : QAbstractButton(parent), action_(action), aspect_(aspect), hover_(new QVariantAnimation(this)) {
  setObjectName(QString::fromLatin1(action.title));
  setText(l10n::text(action.title));
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  hover_->setDuration(200);
  connect(hover_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    lift_ = value.toDouble();
    update();
  });
  connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
  KeyActivation::install(this);
}

void QuickActionCard::setAspect(double aspect) {
  aspect_ = aspect;
  // The preferred height depends on the aspect, so the layout has to be told to ask for it again.
  updateGeometry();
}

QSize QuickActionCard::sizeHint() const {
  const int width = ui::scaledPixels(this, 260);
  return {width, heightForWidth(width)};
}

QSize QuickActionCard::minimumSizeHint() const { return {ui::scaledPixels(this, 160), ui::scaledPixels(this, 64)}; }

// The aspect divides the full width and the margins come on top: at scale 1, a width of 300 and an
// aspect of 2.8 give 107 + 16 = 123.
int QuickActionCard::heightForWidth(int width) const {
  return static_cast<int>(width / aspect_) + 2 * ui::scaledPixels(this, kMargin);
}

void QuickActionCard::enterEvent(QEnterEvent* event) {
  // The run starts from the present lift_, so a pointer that comes back midway carries on from
  // there instead of making the card jump.
  hover_->stop();
  hover_->setStartValue(lift_);
  hover_->setEndValue(kLift);
  hover_->start();
  QAbstractButton::enterEvent(event);
}

void QuickActionCard::leaveEvent(QEvent* event) {
  hover_->stop();
  hover_->setStartValue(lift_);
  // Written 0.0 because both ends must be doubles: QVariantAnimation interpolates only between
  // values of one type.
  hover_->setEndValue(0.0);
  hover_->start();
  QAbstractButton::leaveEvent(event);
}

void QuickActionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto px = [this](double natural) { return ui::scaled(this, natural); };
  QRectF card = QRectF(rect()).adjusted(px(kMargin), px(kMargin), -px(kMargin), -px(kMargin));
  // Half the lift is added back to centre the movement: at scale 1 the card sits 2.5 pixels low at
  // rest and 2.5 high when fully raised, well within the margin of 8.
  card.translate(0, -px(lift_) + px(kLift) / 2);
  if (isDown()) {
    // setSize() keeps the top left corner, so the centre is put back to make the card shrink
    // evenly on all sides.
    const QPointF centre = card.center();
    card.setSize(card.size() * 0.97);
    card.moveCenter(centre);
  }
  // Runs from 0 at rest to 1 fully raised. The shadow's alpha argument thereby goes from 8 to 22
  // and its downward offset from 3 to 7 natural pixels.
  const double hovered = lift_ / kLift;
  ui::paintSoftShadow(painter, card, px(16), ui::withAlpha(action_.accent, 8 + 14 * hovered), {0, px(3 + 4 * hovered)},
                      px(8 + 8 * hovered));
  painter.setPen(QPen(ui::withAlpha(ui::colors::hairline, 100), px(1)));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(card, px(16), px(16));

  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // On a low card the tile gives way, leaving 10 natural pixels free above and below it; otherwise
  // it is 46.
  const double tile = std::min(px(46), card.height() - px(20));
  const double inset = px(16);
  const QRectF tileBox(rtl ? card.right() - inset - tile : card.left() + inset, card.center().y() - tile / 2, tile,
                       tile);
  QLinearGradient fill(tileBox.topLeft(), tileBox.bottomRight());
  fill.setColorAt(0, QColor::fromRgba(action_.accent));
  fill.setColorAt(1, ui::towardBlack(action_.accent, 18));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(tileBox, px(13), px(13));
  ui::paintGlyph(painter, tileBox, action_.icon, Qt::white, tile * 0.45);

  const double textStart = inset + tile + px(14);
  const QRectF texts = rtl ? card.adjusted(inset, 0, -textStart, 0) : card.adjusted(textStart, 0, -inset, 0);
  painter.setFont(ui::scaledFont(this, 15, 800));
  const QFontMetricsF title(painter.font());
  const QFont subtitleFont = ui::scaledFont(this, 12.5, 500);
  const QFontMetricsF subtitle(subtitleFont);
  // Title, gap and subtitle are measured as one block, so the pair is centred on the card rather
  // than either line.
  const double block = title.height() + px(4) + subtitle.height();
  const QRectF titleBox(texts.left(), card.center().y() - block / 2, texts.width(), title.height());
  const QRectF subtitleBox(texts.left(), titleBox.bottom() + px(4), texts.width(), subtitle.height());
  painter.setPen(QColor::fromRgba(ui::colors::heading));
  painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft,
                   title.elidedText(text(), Qt::ElideRight, titleBox.width()));
  painter.setFont(subtitleFont);
  painter.setPen(QColor::fromRgba(ui::colors::muted));
  painter.drawText(subtitleBox, Qt::AlignVCenter | Qt::AlignLeft,
                   subtitle.elidedText(l10n::text(action_.subtitle), Qt::ElideRight, subtitleBox.width()));
  if (hasFocus()) {
    // In the margin the shadow keeps around the card.
    const double gap = px(3);
    ui::paintFocusRing(painter, this, card.adjusted(-gap, -gap, gap, gap), px(16) + gap);
  }
}
