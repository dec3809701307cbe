#include "ui/look.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/colors.h"
#include "ui/metric_scaler.h"
#include "ui/style_sheet.h"
#include "ui/type_scale.h"

namespace {

// Room for a few window-sized pictures: the pages, built anew at each visit, draw their
// backgrounds and shadows from the cache, which Qt gives 10 MB.
constexpr int kPixmapCacheKb = 48 * 1024;

const char* const kFactor = "zzScaleFactor";
const char* const kSheetScale = "zzSheetScale";

// Tones of the ink's hue, as a Material colour scheme derives them: the ink itself is
// too dark for selections, its tone 40 is the primary colour.
QPalette paletteFromInk() {
  const int hue = QColor::fromRgba(ui::colors::ink).hslHue();
  const auto tone = [hue](int saturation, int lightness) { return QColor::fromHsl(hue, saturation, lightness); };
  const QColor primary = tone(70, 100);
  const QColor onSurface = tone(30, 28);
  const QColor surface = tone(100, 250);
  const QColor surfaceContainer = tone(60, 236);
  const QColor outline = tone(20, 150);

  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, surface},          {QPalette::WindowText, onSurface},
      {QPalette::Base, Qt::white},          {QPalette::AlternateBase, surfaceContainer},
      {QPalette::Text, onSurface},          {QPalette::PlaceholderText, outline},
      {QPalette::Button, surfaceContainer}, {QPalette::ButtonText, primary.darker(130)},
      {QPalette::Highlight, primary},       {QPalette::HighlightedText, Qt::white},
      {QPalette::Link, primary},            {QPalette::ToolTipBase, onSurface},
      {QPalette::ToolTipText, surface},     {QPalette::Mid, outline},
  };
  QPalette palette;
  for (const auto& [role, color] : roles) {
    palette.setColor(role, color);
  }
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, outline);
  }
  return palette;
}

bool hasFactor(const QWidget* widget) { return widget->property(kFactor).isValid(); }

}  // namespace

void Look::install() {
  // Fusion draws with the palette on every platform, so the colours are the same everywhere.
  if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  QApplication::setPalette(paletteFromInk());
  QStringList families;
  for (const char* family : ui::kTextFamilies) {
    families << QString::fromLatin1(family);
  }
  QFont font = QApplication::font();
  font.setFamilies(families);
  QApplication::setFont(font);
  MetricScaler::installOnce();
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), kPixmapCacheKb));
  applySheets();
}

void Look::setZoom(double scale) {
  zoom_ = scale;
  MetricScaler::installOnce();
  applySheets();
}

void Look::setFactor(QWidget* subtree, double factor) {
  if (std::abs(factor - 1.0) < 0.001) {
    // The application's sheet serves a subtree at the zoom itself.
    subtree->setProperty(kFactor, QVariant());
    subtree->setProperty(kSheetScale, QVariant());
    subtree->setStyleSheet(QString());
    return;
  }
  subtree->setProperty(kFactor, factor);
  refreshFactor(subtree);
}

double Look::scaleOf(const QWidget* widget) {
  double scale = zoom_;
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    const QVariant factor = at->property(kFactor);
    if (factor.isValid()) {
      scale *= factor.toDouble();
    }
  }
  return scale;
}

void Look::refreshFactor(QWidget* subtree) {
  if (!hasFactor(subtree)) {
    return;
  }
  const double scale = scaleOf(subtree);
  if (subtree->property(kSheetScale).toDouble() == scale) {
    return;
  }
  subtree->setProperty(kSheetScale, scale);
  subtree->setStyleSheet(StyleSheet::build(scale));
}

void Look::applySheets() {
  // The subtrees first, so each widget is re-polished once at its final scale. Every
  // live widget is visited by itself, not by walking the windows' trees: a zoom wrapper
  // resets the zoom while its window deletes its children, when a window's child list
  // holds the ones already gone.
  const QWidgetList widgets = QApplication::allWidgets();
  for (QWidget* widget : widgets) {
    if (hasFactor(widget)) {
      refreshFactor(widget);
    }
  }
  qApp->setStyleSheet(StyleSheet::build(zoom_));
}
