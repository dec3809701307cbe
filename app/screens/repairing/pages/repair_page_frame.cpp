/*
 * Stacks a bar of fixed height over the content it is given and paints the picture behind both.
 * The caller decides through onBack whether there is a back arrow, and the frame itself does no
 * navigation.
 */
#include "screens/repairing/pages/repair_page_frame.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "ui/icons.h"
#include "ui/red_background.h"

namespace {

constexpr int kBarHeight = 65;

}  // namespace

RepairPageFrame::RepairPageFrame(const QString& title, QWidget* content, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
  auto* bar = new QFrame;
  bar->setProperty("kind", QStringLiteral("appBar"));
  bar->setProperty("tone", QStringLiteral("navy"));
  bar->setFixedHeight(kBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(12);
  // An empty function means no way back: no button is made and back_ stays null.
  if (onBack) {
    // Back points against the reading direction, so a right-to-left layout takes the right arrow.
    // The direction is read once, when the frame is made.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    back_ = new QToolButton;
    back_->setProperty("kind", QStringLiteral("barIcon"));
    back_->setIcon(ui::icon(rtl ? ui::Icon::ArrowRight : ui::Icon::ArrowLeft, ui::colors::onFill));
    back_->setCursor(Qt::PointingHandCursor);
    connect(back_, &QToolButton::clicked, this, std::move(onBack));
    row->addWidget(back_);
  }
  auto* heading = new QLabel(title);
  heading->setProperty("role", QStringLiteral("heading"));
  heading->setProperty("tone", QStringLiteral("onBrand"));
  row->addWidget(heading, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(content, 1);
}

// Qt paints a parent before its children, so the picture lies beneath the bar and the content.
void RepairPageFrame::paintEvent(QPaintEvent* /*event*/) { RedBackground::paint(*this); }
