/*
 * Painting and state are split here: DateButton holds the day, and its inner button asks it for
 * the text each time it measures or paints. A click opens the date picker and the picked day goes
 * to onChanged_, just as an empty value does when the clear button is pressed. Neither path
 * changes date_, so the new day shows only once setDate is called with it.
 */
#include "screens/customers/register/date_button.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "widgets/app_picker_dialog.h"

namespace {

// A calendar icon beside a small caption over the day.
class CaptionedButton final : public QPushButton {
 public:
  // Only the reference to the owner is kept here, because the DateButton is still being built when
  // this runs. The owner is also the parent, so it outlives this button.
  CaptionedButton(const QString& caption, const DateButton& owner, QWidget* parent)
      : QPushButton(parent), caption_(caption), owner_(owner) {
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }

  // There is no early return for an unchanged flag: going from one day to another keeps it true,
  // yet the text, and with it the width, may differ.
  void setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateGeometry();
    update();
  }

  // The width fits the wider of the two lines plus 46: 10 before the icon, 16 for it, 10 after it
  // and 10 at the far edge, the same spaces paintEvent leaves.
  QSize sizeHint() const override {
    const double day = QFontMetricsF(ui::scaledFont(this, 12.5, 700)).horizontalAdvance(owner_.dateText());
    const double caption = QFontMetricsF(ui::scaledFont(this, 10.5, 600)).horizontalAdvance(caption_);
    return {static_cast<int>(std::max(day, caption) + ui::scaled(this, 46)), ui::scaledPixels(this, 40)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget and on whole pixels.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = QColor::fromRgba(ui::colors::accent);
    QColor fill = accent;
    fill.setAlphaF(0.08f);
    painter.setPen(QPen(highlighted_ ? accent : QColor::fromRgba(ui::colors::fieldBorder), 1));
    painter.setBrush(highlighted_ ? fill : QColor::fromRgba(ui::colors::surface));
    painter.drawRoundedRect(body, 10, 10);
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    const double icon = ui::scaled(this, 16);
    const double pad = ui::scaled(this, 10);
    const QRectF iconBox = mirrored ? QRectF(body.right() - pad - icon, body.top(), icon, body.height())
                                    : QRectF(body.left() + pad, body.top(), icon, body.height());
    ui::paintGlyph(painter, iconBox, ui::Icon::Calendar, highlighted_ ? accent : QColor::fromRgba(ui::colors::muted),
                   icon * 0.9);
    const QRectF text = mirrored ? body.adjusted(pad, 2, -(2 * pad + icon), -2) : body.adjusted(2 * pad + icon, 2, -pad, -2);
    // The side is already chosen for the layout direction above; without AlignAbsolute Qt would
    // swap left and right once more in a right-to-left layout.
    const Qt::Alignment leading = (mirrored ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    painter.setPen(QColor::fromRgba(ui::colors::muted));
    painter.setFont(ui::scaledFont(this, 10.5, 600));
    painter.drawText(text, leading | Qt::AlignTop, caption_);
    painter.setPen(highlighted_ ? accent : QColor::fromRgba(ui::colors::ink));
    painter.setFont(ui::scaledFont(this, 12.5, 700));
    painter.drawText(text, leading | Qt::AlignBottom, owner_.dateText());
  }

 private:
  QString caption_;
  const DateButton& owner_;
  bool highlighted_ = false;
};

}  // namespace

// caption_ is declared before button_, so it is ready when the inner button copies it; keep that
// order in the class.
DateButton::DateButton(const QString& captionKey, std::function<void(std::optional<QDate>)> onChanged,
                       QWidget* parent)
    : QWidget(parent),
      onChanged_(std::move(onChanged)),
      caption_(l10n::text(captionKey.toUtf8().constData())),
      button_(new CaptionedButton(caption_, *this, this)),
      clear_(new KitButton(QString(), {.content = QColor::fromRgba(ui::colors::muted), .radius = 8, .iconPixels = 12},
                           ui::Icon::Times, this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  row->addWidget(button_);
  row->addWidget(clear_);
  clear_->setToolTip(l10n::text("cs_clear_date"));
  clear_->setAction([this] { onChanged_(std::nullopt); });
  connect(button_, &QAbstractButton::clicked, this, [this] {
    AppPickerDialog::pickDate(this,
                             {.first = QDate(2000, 1, 1),
                              .last = QDate(2100, 1, 1),
                              .preselected = date_.value_or(QDate::currentDate()),
                              .title = caption_},
                             [this](QDate day) { onChanged_(day); });
  });
  // Starts in the "any" state; without this the clear button would show with no day to clear.
  setDate(std::nullopt);
}

// Does not call onChanged_, so it can be called from within that callback without a loop. date_
// must be set first, since the accessible name and the repaint both read it through dateText.
void DateButton::setDate(const std::optional<QDate>& date) {
  date_ = date;
  static_cast<CaptionedButton*>(button_)->setHighlighted(date.has_value());
  button_->setAccessibleName(caption_ + QLatin1Char(' ') + dateText());
  clear_->setVisible(date.has_value());
}

QString DateButton::dateText() const {
  return date_ ? l10n::leftToRight(QLocale::c().toString(*date_, QStringLiteral("d MMM yyyy"))) : l10n::text("any");
}
