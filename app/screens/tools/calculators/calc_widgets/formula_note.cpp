/*
 * Builds a card whose header folds its body in and out. A click or key on the header reaches
 * eventFilter, which calls toggle; that flips the open flag and starts the animation, and each
 * animated value goes through unfold, which turns the arrow and caps the body's height together.
 * The flag changes at the start of the movement, so isOpen tells where the note is heading, not
 * whether it has arrived.
 */
#include "formula_note.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "bidi_text.h"
#include "calc_colors.h"
#include "calc_look.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "tinted_box.h"
#include "ui/icon_tile.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// A chevron turned by the note's progress: pointing down when closed, up when open.
class TurningChevron : public QWidget {
 public:
  explicit TurningChevron(QWidget* parent) : QWidget(parent) { setFixedSize(20, 20); }
  void setTurn(double turn) {
    turn_ = turn;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre and back makes the glyph turn in place. A turn of 0.5 gives
    // 90 degrees, a turn of 1 gives 180.
    painter.translate(rect().center());
    painter.rotate(180 * turn_);
    painter.translate(-rect().center());
    ui::paintGlyph(painter, rect(), ui::Icon::ChevronDown, QColor::fromRgba(calc_colors::slate), 12);
  }

 private:
  double turn_ = 0;
};

}  // namespace

FormulaNote::FormulaNote(const QString& howText, const QStringList& lines, QWidget* parent)
    : QWidget(parent),
      header_(new QWidget),
      arrow_(new TurningChevron(header_)),
      body_(new QWidget),
      animation_(new QVariantAnimation(this)) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_->setCursor(Qt::PointingHandCursor);
  header_->setFocusPolicy(Qt::StrongFocus);
  header_->installEventFilter(this);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(8);
  headerRow->addWidget(new IconTile(ui::Icon::Bolt, {.side = 20, .glyph = QColor::fromRgba(calc_colors::amber),
                                                     .glyphPixels = 16}));
  headerRow->addWidget(calc_look::label(l10n::text("oc_how_it_works"), "panelTitle",
                                        QColor::fromRgba(calc_colors::heading)),
                       1);
  headerRow->addWidget(arrow_);
  column->addWidget(header_);

  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 12, 0, 0);
  bodyColumn->setSpacing(10);
  auto* how = new BidiText(howText, "caption");
  calc_look::setTextColor(how, QColor::fromRgba(calc_colors::slate));
  bodyColumn->addWidget(how);
  if (!lines.isEmpty()) {
    auto* panel = new TintedBox({.fill = QColor::fromRgba(calc_colors::ink), .radius = 12});
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(14, 12, 14, 12);
    panelColumn->setSpacing(6);
    for (const QString& line : lines) {
      QLabel* formula = calc_look::label(line, "noteStrong", ui::withAlpha(calc_colors::white, 92));
      // Formulas are marked left to right one label at a time, while the explanation above keeps
      // the direction of its language.
      calc_look::keepLeftToRight(formula);
      formula->setWordWrap(true);
      panelColumn->addWidget(formula);
    }
    bodyColumn->addWidget(panel);
  }
  column->addWidget(body_);
  // The closed state matches what unfold leaves at progress 0: no height, and hidden so that the
  // body takes no room in the column.
  body_->setMaximumHeight(0);
  body_->hide();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(PosUi::card(content, std::nullopt, QMargins(16, 14, 16, 14)));

  animation_->setDuration(kAnimationMs);
  animation_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { unfold(value.toDouble()); });
}

void FormulaNote::toggle() {
  open_ = !open_;
  // A toggle during the movement starts from where the body stands, so it doesn't jump: closing at
  // 0.4 runs from 0.4 to 0. At rest the start is the end opposite to the new state.
  const double from = animation_->state() == QAbstractAnimation::Running ? animation_->currentValue().toDouble()
                                                                         : (open_ ? 0.0 : 1.0);
  animation_->stop();
  animation_->setStartValue(from);
  animation_->setEndValue(open_ ? 1.0 : 0.0);
  // The body must be visible before the first step, or there would be nothing to unfold.
  body_->show();
  animation_->start();
}

void FormulaNote::unfold(double progress) {
  // The cast holds because the constructor puts nothing but a TurningChevron in arrow_; the header
  // can't name that type, which is local to this file.
  static_cast<TurningChevron*>(arrow_)->setTurn(progress);
  // The cap follows the body's preferred height: 200 pixels at progress 0.25 give 50.
  body_->setMaximumHeight(static_cast<int>(body_->sizeHint().height() * progress));
  // The open flag is tested too, because opening also begins at progress 0 and must not hide the
  // body again.
  if (progress <= 0 && !open_) {
    body_->hide();
  } else if (progress >= 1 && open_) {
    // Fully open, the cap is lifted so that the body can grow when its text wraps onto more lines.
    body_->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

bool FormulaNote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_) {
    const bool pressed = event->type() == QEvent::MouseButtonRelease;
    const bool keyed = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return);
    if (pressed || keyed) {
      toggle();
      // The event ends here, so the header itself doesn't handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
