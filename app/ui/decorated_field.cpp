/*
 * Paints the outline, label, icon and note around an editor that sits in an ordinary row layout.
 * labelHeight() and noteHeight() are the shared measures: applyMargins() reserves their room in
 * the layout, and box() and paintEvent() draw into that same room, so a change to one must be
 * matched in the others. Focus, text and error are read afresh at each paint, and whatever changes
 * them asks for an update. A change that alters the note's height must also run applyMargins()
 * first.
 */
#include "ui/decorated_field.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include "ui/painting.h"

namespace {

// Natural sizes: they go through ui::scaled() or ui::scaledFont() wherever they are used.
constexpr double kPaddingX = 12;
constexpr double kIconGap = 10;
constexpr double kNotePixels = 12;
constexpr double kNoteGap = 4;
constexpr double kLabelInset = 10;

}  // namespace

// lineEdit_ stays null for any other kind of editor, and the placeholder and text handling is then
// skipped.
DecoratedField::DecoratedField(QWidget* editor, FieldDecoration decoration, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      lineEdit_(qobject_cast<QLineEdit*>(editor)),
      decoration_(std::move(decoration)) {
  setProperty("kind", QStringLiteral("decoratedField"));
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(6);
  if (!decoration_.prefixText.isEmpty()) {
    prefix_ = new QLabel(decoration_.prefixText, this);
    prefix_->setProperty("tone", QStringLiteral("muted"));
    row->addWidget(prefix_);
  }
  row->addWidget(editor_, 1);
  if (decoration_.suffix) {
    row->addWidget(decoration_.suffix);
  }
  editor_->installEventFilter(this);
  if (lineEdit_ != nullptr) {
    QPalette palette = lineEdit_->palette();
    palette.setColor(QPalette::PlaceholderText, decoration_.look.hint);
    lineEdit_->setPalette(palette);
    // textChanged also fires when code sets the text, so the label gives way to a value filled in
    // by the form.
    connect(lineEdit_, &QLineEdit::textChanged, this, [this] {
      showHint();
      update();
    });
  }
  if (!decoration_.label.isEmpty()) {
    editor_->setAccessibleName(decoration_.label);
  }
  applyMargins();
  showHint();
}

void DecoratedField::setError(const QString& message) {
  error_ = message;
  // The note may have appeared or gone, which changes the bottom margin and the minimum height. An
  // empty message clears the error and brings the helper text back.
  applyMargins();
  update();
}

// An editor that is not a QLineEdit never counts as empty, so its label always floats.
bool DecoratedField::editorIsEmpty() const { return lineEdit_ != nullptr && lineEdit_->text().isEmpty(); }

bool DecoratedField::isLabelFloating() const {
  return !decoration_.label.isEmpty() && (editor_->hasFocus() || !editorIsEmpty());
}

FieldBorder DecoratedField::currentBorder() const {
  const FieldLook& look = decoration_.look;
  const bool focused = editor_->hasFocus();
  // An error outranks the disabled state: a disabled field with an error keeps the error outline.
  if (!error_.isEmpty()) {
    return focused ? look.focusedError : look.error;
  }
  if (!decoration_.enabled) {
    return look.disabled;
  }
  return focused ? look.focused : look.normal;
}

void DecoratedField::setHint(const QString& hint) {
  decoration_.hint = hint;
  showHint();
}

// The hint shows only while the label is out of the way (or there is none).
void DecoratedField::showHint() {
  // While the label rests inside the field it occupies the placeholder's place, so the hint is
  // withheld to keep the two from overlapping.
  if (lineEdit_ != nullptr) {
    lineEdit_->setPlaceholderText(decoration_.label.isEmpty() || isLabelFloating() ? decoration_.hint : QString());
  }
}

QString DecoratedField::note() const { return error_.isEmpty() ? decoration_.helper : error_; }

double DecoratedField::labelHeight() const {
  return decoration_.label.isEmpty()
             ? 0
             : QFontMetricsF(ui::scaledFont(this, decoration_.look.labelPixels, decoration_.look.labelWeight)).height();
}

double DecoratedField::noteHeight() const {
  return note().isEmpty() ? 0
                          : ui::scaled(this, kNoteGap) + QFontMetricsF(ui::scaledFont(this, kNotePixels, 400)).height();
}

// Starts half a label down, so that a floating label is centred on the top edge. In a widget 72
// high, a label of 16 and a note of 20 leave a box from 8 to 52.
QRectF DecoratedField::box() const {
  const double top = labelHeight() / 2;
  return QRectF(0, top, width(), height() - top - noteHeight());
}

void DecoratedField::applyMargins() {
  const double pad = ui::scaled(this, kPaddingX);
  // Room for the icon goes on the side where reading starts. With an unscaled icon of 20 the lead
  // is 30, so the margins are 42 left and 12 right, or the reverse from right to left.
  const double lead = decoration_.icon ? ui::scaled(this, decoration_.look.iconPixels + kIconGap) : 0;
  const double top = labelHeight() / 2;
  const auto px = [](double value) { return static_cast<int>(std::lround(value)); };
  layout()->setContentsMargins(px(pad + (layoutDirection() == Qt::RightToLeft ? 0 : lead)), px(top),
                               px(pad + (layoutDirection() == Qt::RightToLeft ? lead : 0)), px(noteHeight()));
  setMinimumHeight(px(ui::scaled(this, decoration_.look.minHeight) + top + noteHeight()));
}

QSize DecoratedField::minimumSizeHint() const {
  const QSize hint = QWidget::minimumSizeHint();
  // The layout's hint knows nothing of the minimum height set by applyMargins(), so the larger of
  // the two is reported.
  return {hint.width(), std::max(hint.height(), minimumHeight())};
}

bool DecoratedField::eventFilter(QObject* watched, QEvent* event) {
  // The filter only observes: the event goes on to the editor, which handles the focus as usual.
  if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    showHint();
    update();
  }
  return QWidget::eventFilter(watched, event);
}

// After the metric scaler has seen the event: these sizes are set in pixels here.
bool DecoratedField::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    applyMargins();
  }
  return handled;
}

void DecoratedField::paintEvent(QPaintEvent* /*event*/) {
  const FieldLook& look = decoration_.look;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const FieldBorder border = currentBorder();
  const double stroke = ui::scaled(this, border.width);
  // A pen paints half its width on each side of the path; drawing half a stroke inwards keeps the
  // whole line within the box.
  const QRectF outline = box().adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  const double radius = ui::scaled(this, look.radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(decoration_.enabled ? look.fill : look.fillDisabled);
  painter.drawRoundedRect(outline, radius, radius);

  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const QFont labelFont = ui::scaledFont(this, look.labelPixels, look.labelWeight);
  const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(decoration_.label);
  const double inset = ui::scaled(this, kLabelInset);
  // The extra 4 pixels leave 2 on each side of the centred text, so the broken outline does not
  // touch the letters.
  const QRectF floating(rightToLeft ? width() - inset - labelWidth - 4 : inset, 0, labelWidth + 4, labelHeight());
  painter.save();
  if (isLabelFloating()) {
    // The outline breaks where the label stands on it.
    QPainterPath open;
    open.addRect(QRectF(rect()));
    QPainterPath gap;
    gap.addRect(floating);
    // The clip applies to the outline alone; restore() lifts it before the icon, label and note
    // are drawn.
    painter.setClipPath(open.subtracted(gap));
  }
  painter.setPen(QPen(border.color, stroke));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(outline, radius, radius);
  painter.restore();

  if (decoration_.icon) {
    const double side = ui::scaled(this, look.iconPixels);
    const double pad = ui::scaled(this, kPaddingX);
    const QRectF iconBox(rightToLeft ? width() - pad - side : pad, outline.top(), side, outline.height());
    ui::paintGlyph(painter, iconBox, *decoration_.icon, decoration_.enabled ? look.icon : look.iconDisabled, side);
  }
  if (!decoration_.label.isEmpty()) {
    painter.setFont(labelFont);
    painter.setPen(!error_.isEmpty() ? look.errorText : editor_->hasFocus() ? border.color : look.label);
    if (isLabelFloating()) {
      painter.drawText(floating, Qt::AlignCenter, decoration_.label);
    } else {
      // The resting label uses the editor's own rectangle, so it stands where the typed text will
      // appear, after any prefix or icon.
      const QRect resting = editor_->geometry();
      painter.drawText(resting, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft), decoration_.label);
    }
  }
  if (!note().isEmpty()) {
    painter.setFont(ui::scaledFont(this, kNotePixels, 400));
    painter.setPen(error_.isEmpty() ? look.helper : look.errorText);
    // noteHeight() includes the gap above the text, so the gap is added to the top and taken off
    // the height. The note has a single line, and a longer message is cut with an ellipsis.
    const QRectF line(inset, height() - noteHeight() + ui::scaled(this, kNoteGap), width() - 2 * inset,
                      noteHeight() - ui::scaled(this, kNoteGap));
    painter.drawText(line, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     QFontMetricsF(painter.font()).elidedText(note(), Qt::ElideRight, line.width()));
  }
}
