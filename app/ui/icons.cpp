/*
 * Turns icon names into characters of the icon font, for use as text or as images. glyph() looks
 * the code up in one shared table, and icon() hands the resulting character to a GlyphIconEngine
 * that draws it on demand. Both results depend on the font named by family(): in another font the
 * same codes stand for other signs or none.
 */
#include "ui/icons.h"

#include <QHash>

#include "ui/glyph_icon_engine.h"

namespace ui {

namespace {

// The enum carries no codes of its own, so a new enumerator also needs a row here; the compiler
// does not report a missing one. Rows are found by key, so their order is free.
const QHash<Icon, char16_t>& codes() {
  // Built on the first call and shared from then on. The codes lie in Unicode's private use area
  // and fit one UTF-16 unit each, so a single QChar holds any of them.
  static const QHash<Icon, char16_t> table{
      {Icon::Android, 0xf17b},
      {Icon::Archive, 0xf187},
      {Icon::ArrowDown, 0xf063},
      {Icon::ArrowLeft, 0xf060},
      {Icon::ArrowRight, 0xf061},
      {Icon::ArrowsH, 0xf07e},
      {Icon::ArrowUp, 0xf062},
      {Icon::BarChart, 0xf080},
      {Icon::Barcode, 0xf02a},
      {Icon::Bell, 0xf0f3},
      {Icon::Bolt, 0xf0e7},
      {Icon::Book, 0xf02d},
      {Icon::Building, 0xf1ad},
      {Icon::Calculator, 0xf1ec},
      {Icon::Calendar, 0xf073},
      {Icon::Camera, 0xf030},
      {Icon::ChainBroken, 0xf127},
      {Icon::Check, 0xf00c},
      {Icon::CheckCircle, 0xf058},
      {Icon::ChevronDown, 0xf078},
      {Icon::ChevronLeft, 0xf053},
      {Icon::ChevronRight, 0xf054},
      {Icon::ChevronUp, 0xf077},
      {Icon::Circle, 0xf111},
      {Icon::Cloud, 0xf0c2},
      {Icon::CloudUpload, 0xf0ee},
      {Icon::Coffee, 0xf0f4},
      {Icon::Cog, 0xf013},
      {Icon::Comments, 0xf086},
      {Icon::Copy, 0xf0c5},
      {Icon::Copyright, 0xf1f9},
      {Icon::Cube, 0xf1b2},
      {Icon::Download, 0xf019},
      {Icon::Envelope, 0xf0e0},
      {Icon::Eraser, 0xf12d},
      {Icon::Exchange, 0xf0ec},
      {Icon::ExclamationCircle, 0xf06a},
      {Icon::ExternalLink, 0xf08e},
      {Icon::Filter, 0xf0b0},
      {Icon::Eye, 0xf06e},
      {Icon::EyeSlash, 0xf070},
      {Icon::FileText, 0xf0f6},
      {Icon::Flag, 0xf024},
      {Icon::Gavel, 0xf0e3},
      {Icon::Globe, 0xf0ac},
      {Icon::Handshake, 0xf2b5},
      {Icon::Headphones, 0xf025},
      {Icon::Heart, 0xf004},
      {Icon::History, 0xf1da},
      {Icon::IdBadge, 0xf2c1},
      {Icon::Inbox, 0xf01c},
      {Icon::InfoCircle, 0xf05a},
      {Icon::Key, 0xf084},
      {Icon::LineChart, 0xf201},
      {Icon::Link, 0xf0c1},
      {Icon::ListAlt, 0xf022},
      {Icon::Lock, 0xf023},
      {Icon::MapMarker, 0xf041},
      {Icon::Minus, 0xf068},
      {Icon::MinusCircle, 0xf056},
      {Icon::Money, 0xf0d6},
      {Icon::Pencil, 0xf040},
      {Icon::Phone, 0xf095},
      {Icon::PieChart, 0xf200},
      {Icon::Plus, 0xf067},
      {Icon::PowerOff, 0xf011},
      {Icon::Print, 0xf02f},
      {Icon::QrCode, 0xf029},
      {Icon::QuestionCircle, 0xf059},
      {Icon::Refresh, 0xf021},
      {Icon::Rocket, 0xf135},
      {Icon::Search, 0xf002},
      {Icon::Send, 0xf1d8},
      {Icon::Shield, 0xf132},
      {Icon::ShoppingBag, 0xf290},
      {Icon::SignOut, 0xf08b},
      {Icon::Sitemap, 0xf0e8},
      {Icon::Sliders, 0xf1de},
      {Icon::Square, 0xf096},
      {Icon::Star, 0xf005},
      {Icon::Sun, 0xf185},
      {Icon::Tag, 0xf02b},
      {Icon::Th, 0xf00a},
      {Icon::Times, 0xf00d},
      {Icon::TimesCircle, 0xf057},
      {Icon::Trash, 0xf1f8},
      {Icon::Trophy, 0xf091},
      {Icon::Truck, 0xf0d1},
      {Icon::Unlock, 0xf09c},
      {Icon::Upload, 0xf093},
      {Icon::User, 0xf007},
      {Icon::UserPlus, 0xf234},
      {Icon::Users, 0xf0c0},
      {Icon::Warning, 0xf071},
      {Icon::WhatsApp, 0xf232},
      {Icon::Wrench, 0xf0ad},
  };
  return table;
}

}  // namespace

// A name without a row gets the code 0, which makes a string of one null character rather than an
// empty string.
QString glyph(Icon name) { return QString(QChar(codes().value(name))); }

// The QIcon takes ownership of the engine. fromRgba keeps the alpha of the colour, which the
// QColor constructor taking a QRgb would drop.
QIcon icon(Icon name, QRgb color) { return QIcon(new GlyphIconEngine(glyph(name), QColor::fromRgba(color))); }

// GlyphIconEngine and the rich text of FloatingMessage::queue select the font by this name, so it
// must equal the family name the font registers.
QString Icons::family() { return QStringLiteral("FontAwesome"); }

}  // namespace ui
