/*
 * Shows whether records wait in the outbox and sends them when pressed. The constructor reads the
 * queue length into count_, which picks the caption, the colour and the icon. onPressed() queues a
 * message and, if anything waits, calls replay(), which starts the sync and passes its progress
 * through showProgress() to value(). At the end the report's messages go to the page.
 */
#include "screens/dashboard/sync_badge.h"

#include <QPainter>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "screens/dashboard/sync_report.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"
#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr double kWidth = 190;
constexpr double kHeight = 58;

void tell(QWidget* page, const SyncReport::Message& message) {
  FloatingMessage::queue(page, message.text, message.tone, std::nullopt, message.milliseconds);
}

}  // namespace

SyncBadge::SyncBadge(ApiService& api, QWidget* page, QWidget* parent)
    : QAbstractButton(parent), api_(api), page_(page), count_(SyncService::getQueueLength()) {
  setObjectName(QStringLiteral("syncBadge"));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(caption());
  connect(this, &QAbstractButton::clicked, this, &SyncBadge::onPressed);
  KeyActivation::install(this);
}

// Depends on count_ alone, so a replay's progress changes the line below it but not this one.
QString SyncBadge::caption() const {
  return count_ > 0 ? QStringLiteral("PENDING SYNC") : QStringLiteral("DATABASE LEDGER");
}

QString SyncBadge::value() const {
  // Progress goes before the count: while a replay is shown, the line gives sent_ out of queued_,
  // such as 2 of 5.
  if (replaying_) {
    return l10n::text("sync_sent_of", {QString::number(sent_), QString::number(queued_)});
  }
  return count_ > 0 ? QStringLiteral("%1 Logs Save").arg(count_) : QStringLiteral("Cloud Synced");
}

void SyncBadge::onPressed() {
  if (count_ == 0) {
    tell(page_, {QString::fromUtf8(SyncReport::kUpToDate), FloatingMessage::Tone::Success});
    return;
  }
  // Queued before replay() starts, so it comes ahead of the messages about the result.
  tell(page_, {QString::fromUtf8(SyncReport::kStarting), FloatingMessage::Tone::Plain});
  replay();
}

void SyncBadge::showProgress(int sent, int queued) {
  replaying_ = true;
  sent_ = sent;
  queued_ = queued;
  update();
}

void SyncBadge::replay() {
  // Shows 0 of the count at once, without waiting for the first progress call.
  showProgress(0, count_);
  // The replay can outlast the badge. The QPointer turns null when the badge is destroyed, where a
  // captured this would dangle.
  const QPointer<SyncBadge> self(this);
  ReplayProgress progress = [self](int sent, int queued) {
    if (self) {
      self->showProgress(sent, queued);
    }
  };
  // The replay runs to its end; its report reaches the page only while the page is there.
  QCoro::connect(SyncService::processSyncQueue(api_, std::move(progress)), page_,
                 [self, page = page_](const ReplayReport& report) {
                   // Both lengths are read after the replay, so the messages tell what still waits
                   // and what was refused at the end, not at the time of the press.
                   const SyncReport::Run run{report, SyncService::getQueueLength(), OfflineQueue::deadLetterLength()};
                   // AlreadyRunning means this call did no replay of its own, so replayed() is not
                   // emitted for it. The messages below are told in either case, even when the
                   // badge is gone.
                   if (self && report.stop != ReplayReport::Stop::AlreadyRunning) {
                     emit self->replayed();
                   }
                   for (const SyncReport::Message& message : SyncReport::messages(run)) {
                     tell(page, message);
                   }
                 });
}

QSize SyncBadge::sizeHint() const { return {ui::scaledPixels(this, kWidth), ui::scaledPixels(this, kHeight)}; }

void SyncBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto px = [this](double natural) { return ui::scaled(this, natural); };
  const QRgb tone = count_ > 0 ? ui::colors::warning : ui::colors::success;
  // Half a pixel inward, because a pen is centred on the edge it draws: at scale 1 the outline
  // would otherwise lose its outer half at the widget's border.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(ui::withAlpha(tone, underMouse() ? 60 : 35), px(1)));
  painter.setBrush(ui::withAlpha(tone, 9));
  painter.drawRoundedRect(body, px(14), px(14));

  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const double tile = px(34);
  const double inset = px(12);
  const QRectF iconBox(rtl ? body.right() - inset - tile : body.left() + inset, body.center().y() - tile / 2, tile,
                       tile);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui::withAlpha(tone, 16));
  painter.drawRoundedRect(iconBox, px(10), px(10));
  ui::paintGlyph(painter, iconBox, count_ > 0 ? ui::Icon::CloudUpload : ui::Icon::Cloud, QColor::fromRgba(tone),
                 px(17));

  const double textStart = inset + tile + px(10);
  const QRectF texts = rtl ? body.adjusted(inset, px(9), -textStart, -px(9)) : body.adjusted(textStart, px(9), -inset, -px(9));
  const QRectF top(texts.left(), texts.top(), texts.width(), texts.height() / 2);
  const QRectF bottom(texts.left(), texts.center().y(), texts.width(), texts.height() / 2);
  // The badge's words are English in every language and read left to right; only the
  // progress of a replay is translated, and reads in the language's direction.
  painter.setLayoutDirection(Qt::LeftToRight);
  // AlignAbsolute keeps the painter from mirroring the side a second time: rtl has already chosen
  // it, and the painter's direction changes between the two lines of text.
  const int along = Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
  painter.setFont(ui::scaledFont(this, 10.5, 800));
  painter.setPen(ui::towardBlack(tone, 20));
  painter.drawText(top, along, caption());
  if (replaying_) {
    painter.setLayoutDirection(layoutDirection());
  }
  painter.setFont(ui::scaledFont(this, 14, 800));
  painter.setPen(QColor::fromRgba(ui::colors::ink));
  painter.drawText(bottom, along, painter.fontMetrics().elidedText(value(), Qt::ElideRight, int(bottom.width())));
  if (hasFocus()) {
    // The ring lies inside the body, as the badge has no margin around it. The radius shrinks by
    // the same half ring as the rectangle, which keeps the corners parallel to the outline.
    const double ring = px(2);
    ui::paintFocusRing(painter, this, body.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), px(14) - ring / 2);
  }
}
