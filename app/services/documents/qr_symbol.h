#pragma once

#include <optional>
#include <vector>

#include <QString>

class QPainter;
class QRectF;

// A QR code symbol (libqrencode, error correction level M, the text in UTF-8), drawn as
// vector squares so that it stays sharp at any printer's resolution.
class QrSymbol {
 public:
  // Modules of light margin a reader needs around the symbol.
  static constexpr int kQuietZone = 4;

  // Nothing for an empty text or one too long for the largest symbol.
  static std::optional<QrSymbol> encode(const QString& text);

  // Modules along one side, without the quiet zone.
  int width() const { return width_; }
  bool isDark(int column, int row) const { return dark_[static_cast<size_t>(row * width_ + column)]; }

  // Fills the dark modules in black inside the square `box`, the quiet zone included in it.
  void paint(QPainter& painter, const QRectF& box) const;

 private:
  QrSymbol(int width, std::vector<bool> dark);

  int width_;
  std::vector<bool> dark_;
};
