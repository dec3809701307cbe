/*
 * Keeps sizes set in code in step with the zoom by watching the application's events. When a
 * polish or style change finds a widget at a new scale, its size limits, layout tree, shadow and
 * header sections are set again. New sizes come from natural values stored as properties on the
 * objects, not from the current sizes, so repeated zooming adds up no rounding errors. The first
 * read must therefore come before the first write.
 */
#include "ui/metric_scaler.h"

#include <cmath>

#include <QApplication>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHeaderView>
#include <QLayout>
#include <QWidget>

#include "ui/look.h"

namespace {

// Natural sizes are kept on the objects themselves, so they go away with them.
const char* const kScale = "zzMetricScale";
const char* const kMinimum = "zzNaturalMinimum";
const char* const kMaximum = "zzNaturalMaximum";
const char* const kMargins = "zzNaturalMargins";
const char* const kSpacing = "zzNaturalSpacing";
const char* const kSpacers = "zzNaturalSpacers";
const char* const kShadow = "zzNaturalShadow";
const char* const kSections = "zzNaturalSections";

// Halves round away from zero: 11 at 1.25 is 13.75 and becomes 14.
int scaled(int natural, double scale) { return static_cast<int>(std::lround(natural * scale)); }

QSize scaled(QSize natural, double scale) { return {scaled(natural.width(), scale), scaled(natural.height(), scale)}; }

// A limit left at Qt's default, or one the style sheet sets, is not the code's to scale.
int ownedLimit(int value, int unset, const QWidget* widget, const char* sheetFlag) {
  // Minus one marks a side to leave alone: a minimum width of 40 set in code gives 40, Qt's
  // default of 0 gives -1.
  return value != unset && !widget->property(sheetFlag).toBool() ? value : -1;
}

// A side marked -1 gets its current value back, because the Qt setters used below take both sides
// at once.
int limitAt(int natural, int current, double scale) { return natural < 0 ? current : scaled(natural, scale); }

// The first call stores `current` under `name`; later calls return the stored value and ignore
// `current`, which may be scaled by then. A stored QSize(-1, -1) is a valid variant too, so a
// limit that was unset at the first read stays out of scaling.
template <typename T>
T natural(QObject* object, const char* name, const T& current) {
  const QVariant kept = object->property(name);
  if (kept.isValid()) {
    return kept.value<T>();
  }
  object->setProperty(name, QVariant::fromValue(current));
  return current;
}

}  // namespace

// Needs an existing QApplication, which becomes the filter's parent and owns it.
void MetricScaler::installOnce() {
  static MetricScaler* installed = nullptr;
  if (installed == nullptr) {
    installed = new MetricScaler(qApp);
    qApp->installEventFilter(installed);
  }
}

// A filter on qApp sees an event before its receiver does, so at Polish the sizes are read before
// the style polishes the widget. Returning false lets the event go on to the widget.
bool MetricScaler::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) {
    return false;
  }
  auto* widget = static_cast<QWidget*>(watched);
  // A widget is first read at its polish, once its constructor has set its sizes; a
  // style change reaches widgets still being built (their class not yet known) too.
  if (event->type() == QEvent::Polish ||
      (event->type() == QEvent::StyleChange && widget->testAttribute(Qt::WA_WState_Polished))) {
    scale(widget);
  }
  return false;
}

void MetricScaler::scale(QWidget* widget) {
  const double scale = Look::scaleOf(widget);
  // A widget not yet scaled has no such property and reads as 0, so even at scale 1 the first pass
  // goes on and records the natural sizes.
  if (widget->property(kScale).toDouble() == scale) {
    return;
  }
  // Stored before any size changes, so a style change raised by the work below finds the scale
  // current and returns above.
  widget->setProperty(kScale, scale);
  if (!widget->isWindow()) {
    scaleSizeLimits(widget, scale);
  }
  if (widget->layout() != nullptr) {
    scaleLayout(widget->layout(), scale);
  }
  if (widget->graphicsEffect() != nullptr) {
    scaleEffect(widget->graphicsEffect(), scale);
  }
  if (auto* header = qobject_cast<QHeaderView*>(widget)) {
    scaleHeader(header, scale);
  }
  Look::refreshFactor(widget);
}

void MetricScaler::scaleSizeLimits(QWidget* widget, double scale) {
  const QLayout* layout = widget->layout();
  if (layout != nullptr && layout->sizeConstraint() != QLayout::SetDefaultConstraint &&
      layout->sizeConstraint() != QLayout::SetNoConstraint) {
    return;  // The layout sets these limits itself.
  }
  const QSize minimum = natural(widget, kMinimum,
                                QSize(ownedLimit(widget->minimumWidth(), 0, widget, "_q_stylesheet_minw"),
                                      ownedLimit(widget->minimumHeight(), 0, widget, "_q_stylesheet_minh")));
  const QSize maximum =
      natural(widget, kMaximum,
              QSize(ownedLimit(widget->maximumWidth(), QWIDGETSIZE_MAX, widget, "_q_stylesheet_maxw"),
                    ownedLimit(widget->maximumHeight(), QWIDGETSIZE_MAX, widget, "_q_stylesheet_maxh")));
  if (minimum != QSize(-1, -1)) {
    widget->setMinimumSize(limitAt(minimum.width(), widget->minimumWidth(), scale),
                           limitAt(minimum.height(), widget->minimumHeight(), scale));
  }
  if (maximum != QSize(-1, -1)) {
    widget->setMaximumSize(limitAt(maximum.width(), widget->maximumWidth(), scale),
                           limitAt(maximum.height(), widget->maximumHeight(), scale));
  }
}

void MetricScaler::captureLayout(QLayout* layout) {
  // A nested layout without spacing of its own inherits its parent's, so the whole tree
  // is read before any of it changes.
  natural(layout, kMargins, layout->contentsMargins());
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    natural(layout, kSpacing, QSize(grid->horizontalSpacing(), grid->verticalSpacing()));
  } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    natural(layout, kSpacing, QSize(form->horizontalSpacing(), form->verticalSpacing()));
  } else {
    natural(layout, kSpacing, layout->spacing());
  }
  for (int i = 0; i < layout->count(); ++i) {
    if (QLayout* inner = layout->itemAt(i)->layout()) {
      captureLayout(inner);
    }
  }
}

// Nested layouts are not widgets, so the event filter ignores them and they are reached by
// recursion; child widgets are left to their own events.
void MetricScaler::scaleLayout(QLayout* layout, double scale) {
  captureLayout(layout);
  const QMargins margins = natural(layout, kMargins, layout->contentsMargins());
  layout->setContentsMargins(scaled(margins.left(), scale), scaled(margins.top(), scale),
                             scaled(margins.right(), scale), scaled(margins.bottom(), scale));
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    const QSize spacing = natural(layout, kSpacing, QSize(grid->horizontalSpacing(), grid->verticalSpacing()));
    grid->setHorizontalSpacing(scaled(spacing.width(), scale));
    grid->setVerticalSpacing(scaled(spacing.height(), scale));
  } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    const QSize spacing = natural(layout, kSpacing, QSize(form->horizontalSpacing(), form->verticalSpacing()));
    form->setHorizontalSpacing(scaled(spacing.width(), scale));
    form->setVerticalSpacing(scaled(spacing.height(), scale));
  } else {
    layout->setSpacing(scaled(natural(layout, kSpacing, layout->spacing()), scale));
  }

  // Fixed gaps (addSpacing) by the address of their item; stretches are left alone.
  QVariantHash spacers = layout->property(kSpacers).toHash();
  bool added = false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QLayout* inner = item->layout()) {
      scaleLayout(inner, scale);
    } else if (QSpacerItem* spacer = item->spacerItem(); spacer != nullptr && !spacer->sizeHint().isNull()) {
      const QString key = QString::number(reinterpret_cast<quintptr>(spacer));
      if (!spacers.contains(key)) {
        spacers.insert(key, spacer->sizeHint());
        added = true;
      }
      // Without the policies changeSize falls back to its defaults, which would let a fixed gap
      // grow.
      const QSizePolicy policy = spacer->sizePolicy();
      // A gap of 12 becomes 18 at 1.5 and then 24 at 2, not 36, as both start from the stored 12.
      const QSize size = scaled(spacers.value(key).toSize(), scale);
      spacer->changeSize(size.width(), size.height(), policy.horizontalPolicy(), policy.verticalPolicy());
    }
  }
  // toHash gave a copy, so new entries have to be written back.
  if (added) {
    layout->setProperty(kSpacers, spacers);
  }
  // changeSize does not notify the layout, so its cached sizes must be dropped here.
  layout->invalidate();
}

void MetricScaler::scaleEffect(QGraphicsEffect* effect, double scale) {
  auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(effect);
  if (shadow == nullptr) {
    return;
  }
  // One rectangle holds the offset as its corner and the blur as its width: offset (0, 4) with
  // blur 20 gives (0, 6) and 30 at 1.5, unrounded.
  const QRectF base = natural(effect, kShadow, QRectF(shadow->offset(), QSizeF(shadow->blurRadius(), 0)));
  shadow->setOffset(base.topLeft() * scale);
  shadow->setBlurRadius(base.width() * scale);
}

void MetricScaler::scaleHeader(QHeaderView* header, double scale) {
  // The QSize is just a pair, with the default section size as width and the minimum as height: 30
  // and 20 become 45 and 30 at 1.5.
  const QSize sections = natural(header, kSections, QSize(header->defaultSectionSize(), header->minimumSectionSize()));
  header->setMinimumSectionSize(scaled(sections.height(), scale));
  header->setDefaultSectionSize(scaled(sections.width(), scale));
}
