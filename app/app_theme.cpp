#include "app_theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace {

// Tones of the seed's hue, as a Material colour scheme derives them: the seed itself is
// too dark for buttons and selections, its tone 40 is the primary colour.
QPalette paletteFromSeed(const QColor& seed) {
  const int hue = seed.hslHue();
  const auto tone = [hue](int saturation, int lightness) { return QColor::fromHsl(hue, saturation, lightness); };
  const QColor primary = tone(70, 100);
  const QColor onSurface = tone(30, 28);
  const QColor surface = tone(100, 250);
  const QColor surfaceContainer = tone(60, 236);
  const QColor outline = tone(20, 150);

  QPalette palette;
  palette.setColor(QPalette::Window, surface);
  palette.setColor(QPalette::WindowText, onSurface);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, surfaceContainer);
  palette.setColor(QPalette::Text, onSurface);
  palette.setColor(QPalette::PlaceholderText, outline);
  palette.setColor(QPalette::Button, surfaceContainer);
  palette.setColor(QPalette::ButtonText, primary.darker(130));
  palette.setColor(QPalette::Highlight, primary);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, primary);
  palette.setColor(QPalette::ToolTipBase, onSurface);
  palette.setColor(QPalette::ToolTipText, surface);
  palette.setColor(QPalette::Mid, outline);
  palette.setColor(QPalette::Disabled, QPalette::Text, outline);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, outline);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, outline);
  return palette;
}

}  // namespace

void AppTheme::apply() {
  // Fusion draws with the palette on every platform, so the colours are the same everywhere.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(paletteFromSeed(QColor::fromRgba(kSeedColor)));
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Segoe UI"),
                    QStringLiteral("Arial")});
  QApplication::setFont(font);
}
