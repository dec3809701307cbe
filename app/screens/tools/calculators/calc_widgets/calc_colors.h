#pragma once

#include <QRgb>

// The accents of the calculators. Each result gets one so results can be told apart;
// amber marks warnings and red errors wherever they stand.
namespace calc_colors {

inline constexpr QRgb blue = 0xFF2563EB;
inline constexpr QRgb teal = 0xFF0D9488;
inline constexpr QRgb violet = 0xFF7C3AED;
inline constexpr QRgb amber = 0xFFD97706;
inline constexpr QRgb green = 0xFF059669;
inline constexpr QRgb red = 0xFFDC2626;
inline constexpr QRgb slate = 0xFF64748B;
// The business category's accent.
inline constexpr QRgb pink = 0xFFDB2777;
// The comparison bars: the empty track and a bar that is not the chosen one.
inline constexpr QRgb track = 0xFFF1F5F9;
inline constexpr QRgb idleBar = 0xFF94A3B8;
inline constexpr QRgb heading = 0xFF1E293B;
// The compass dial.
inline constexpr QRgb dialRule = 0xFFE2E8F0;
inline constexpr QRgb dialTick = 0xFFCBD5E1;
inline constexpr QRgb ink = 0xFF0F172A;
inline constexpr QRgb white = 0xFFFFFFFF;

}  // namespace calc_colors
