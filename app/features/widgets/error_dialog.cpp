#include "features/widgets/error_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/widgets/tinted_circle_icon.h"

namespace {

const QColor kAccent(0xFF, 0x0D, 0x00);
constexpr int kCardWidth = 400;
constexpr int kIconSize = 64;

// An exclamation mark on a red disc.
void drawErrorMark(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  const QRectF disc(18, 18, 28, 28);
  painter.drawEllipse(disc);
  painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(32, 25), QPointF(32, 34));
  painter.drawPoint(QPointF(32, 39.5));
}

QString centredWithBreaks(const QString& message) {
  QString html = message.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return QStringLiteral("<div align=\"center\" style=\"line-height:150%\">%1</div>").arg(html);
}

}  // namespace

ErrorDialog::ErrorDialog(const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent), closeButton_(new QPushButton(QStringLiteral("Got it"), this)) {
  setObjectName(QStringLiteral("errorDialog"));
  setWindowTitle(title);
  setAttribute(Qt::WA_TranslucentBackground);
  setWindowFlag(Qt::FramelessWindowHint);

  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("errorCard"));
  card->setFixedWidth(kCardWidth);
  card->setStyleSheet(QStringLiteral("#errorCard { background: white; border-radius: 16px; }"
                                     "QLabel { color: #0F172A; }"
                                     "QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                     "  padding: 12px; font-weight: bold; }"
                                     "QPushButton:hover { background: %2; }")
                          .arg(kAccent.name(), kAccent.darker(115).name()));
  auto* shadow = new QGraphicsDropShadowEffect(card);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 6);
  shadow->setColor(QColor(0, 0, 0, 60));
  card->setGraphicsEffect(shadow);

  auto* icon = new QLabel(card);
  icon->setPixmap(TintedCircleIcon::render(kAccent, kIconSize, devicePixelRatioF(), drawErrorMark));
  auto* titleLabel = new QLabel(title, card);
  titleLabel->setObjectName(QStringLiteral("errorTitle"));
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setWordWrap(true);
  QFont titleFont = titleLabel->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleLabel->setFont(titleFont);
  auto* messageLabel = new QLabel(card);
  messageLabel->setObjectName(QStringLiteral("errorMessage"));
  messageLabel->setTextFormat(Qt::RichText);
  messageLabel->setText(centredWithBreaks(message));
  messageLabel->setAlignment(Qt::AlignCenter);
  messageLabel->setWordWrap(true);
  messageLabel->setStyleSheet(QStringLiteral("color: #475569;"));

  closeButton_->setCursor(Qt::PointingHandCursor);
  closeButton_->setDefault(true);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(28, 28, 28, 24);
  cardLayout->setSpacing(14);
  cardLayout->addWidget(icon, 0, Qt::AlignHCenter);
  cardLayout->addWidget(titleLabel);
  cardLayout->addWidget(messageLabel);
  cardLayout->addSpacing(6);
  cardLayout->addWidget(closeButton_);

  // Room around the card for its shadow.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  outer->addWidget(card);
}

void ErrorDialog::present(QWidget* page, const QString& title, const QString& message) {
  ErrorDialog dialog(title, message, page != nullptr ? page->window() : nullptr);
  dialog.setModal(true);
  dialog.exec();
}
