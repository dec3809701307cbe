#pragma once

#include <array>

#include <QRgb>

// The colours of the application, named by what they mean. Screens never name a colour:
// they mark widgets with properties and the style sheet paints them from these.
namespace ui::colors {

// The application's red: the main action, links and message accents of the pages
// before the home screen.
inline constexpr QRgb brand = 0xFFFF0D00;
// The dark red of headings written on white over the red pages.
inline constexpr QRgb brandDeep = 0xFF8B0A0A;
// The plain red that stands in for the background picture.
inline constexpr QRgb backdrop = 0xFFA31212;

// The tones of the application kits.
inline constexpr QRgb accent = 0xFF2563EB;
inline constexpr QRgb danger = 0xFFDC2626;
inline constexpr QRgb ink = 0xFF0F172A;
inline constexpr QRgb muted = 0xFF64748B;
inline constexpr QRgb faint = 0xFF94A3B8;
inline constexpr QRgb hairline = 0xFFE6EAF3;
inline constexpr QRgb fieldBorder = 0xFFE2E8F0;
inline constexpr QRgb fieldBorderDisabled = 0xFFEEF2F7;
inline constexpr QRgb secondaryBorder = 0xFFD7DEEA;
inline constexpr QRgb surfaceTint = 0xFFF8FAFC;

// The tones of the till and stock kits.
inline constexpr QRgb navy = 0xFF1E3A8A;
inline constexpr QRgb heading = 0xFF1E293B;
inline constexpr QRgb success = 0xFF059669;
inline constexpr QRgb headerBandStart = 0xFF0B1224;
inline constexpr QRgb headerBandMiddle = 0xFF14215A;
inline constexpr QRgb headerBandEnd = navy;
inline constexpr QRgb headerTileStart = 0xFF3B82F6;
inline constexpr QRgb headerTileEnd = 0xFF6366F1;
// A figure that is good news: a profit, stock in health.
inline constexpr QRgb positive = 0xFF16A34A;
// A figure set apart from the others: categories, links to details.
inline constexpr QRgb aside = 0xFF7C3AED;
// Repair jobs where they stand beside orders (orders take the accent).
inline constexpr QRgb repair = 0xFFEA580C;
// The bars of the stock trend chart: sales and the profit in front of them.
inline constexpr QRgb chartSales = accent;
inline constexpr QRgb chartProfit = positive;

// The colours the till gives names (avatars of staff and counters), in this order.
inline constexpr std::array<QRgb, 8> namePalette{0xFF2563EB, 0xFF059669, 0xFF7C3AED, 0xFFDB2777,
                                                 0xFFD97706, 0xFF0891B2, 0xFF4F46E5, 0xFFDC2626};

// Banknotes of the cash count, by whole denomination; a denomination not listed takes
// its colour from banknoteFallback by its place in the list of notes.
struct BanknoteTone {
  long long denomination;
  QRgb color;
};
inline constexpr std::array<BanknoteTone, 7> banknotes{{{5000, 0xFFA16207},
                                                        {1000, 0xFF1D4ED8},
                                                        {500, 0xFF15803D},
                                                        {100, 0xFFB91C1C},
                                                        {50, 0xFF7E22CE},
                                                        {20, 0xFFC2410C},
                                                        {10, 0xFF0F766E}}};
inline constexpr std::array<QRgb, 7> banknoteFallback{0xFF1D4ED8, 0xFF15803D, 0xFFB91C1C, 0xFF7E22CE,
                                                      0xFFC2410C, 0xFF0F766E, 0xFFA16207};

// Body copy and field labels: a step softer than ink.
inline constexpr QRgb text = 0xFF334155;
// A warning that is not yet an error.
inline constexpr QRgb warning = 0xFFD97706;
// WhatsApp's own green, on the buttons that open a chat.
inline constexpr QRgb whatsApp = 0xFF25D366;
inline constexpr QRgb surface = 0xFFFFFFFF;
// The home shell's sidebar: a dark column, top to bottom.
inline constexpr QRgb sidebarTop = 0xFF0F172A;
inline constexpr QRgb sidebarBottom = 0xFF172554;
// The page area behind the home shell's pages.
inline constexpr QRgb canvas = 0xFFF1F5F9;
// The quiet share of a ring chart.
inline constexpr QRgb ringRest = 0xFFCBD5E1;
// Text and icons on a coloured fill.
inline constexpr QRgb onFill = 0xFFFFFFFF;
// The figure tiles of the repair statistics, each a gradient: today's jobs in reds,
// today's amount in oranges.
inline constexpr QRgb jobsTileStart = 0xFFEF4444;
inline constexpr QRgb jobsTileEnd = 0xFFB91C1C;
inline constexpr QRgb amountTileStart = 0xFFF59E0B;
inline constexpr QRgb amountTileEnd = 0xFFEA580C;
// Black and a near-black red, only ever at part opacity: shadows, a box on the red
// background, the bar over it.
inline constexpr QRgb shade = 0xFF000000;
inline constexpr QRgb appBar = 0xFF3C0000;

}  // namespace ui::colors
