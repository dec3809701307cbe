#include "features/auth/terms_sections.h"

#include <array>

namespace {

// The symbols come from Noto Sans Symbols and Symbols 2, which the icons ask for first.
constexpr std::array<TermsSection, 14> kSections{{
    {"terms_s1_title", "terms_s1_body", U'\U0001F6C8'},   // circled information
    {"terms_s2_title", "terms_s2_body", U'\U0001F5F9'},   // ticked box
    {"terms_s3_title", "terms_s3_body", U'\U0001F5B9'},   // document
    {"terms_s4_title", "terms_s4_body", U'\U0001F512'},   // lock
    {"terms_s5_title", "terms_s5_body", U'\u24B8'},       // circled C
    {"terms_s6_title", "terms_s6_body", U'\u26A0'},       // warning
    {"terms_s7_title", "terms_s7_body", U'\U0001F6E1'},   // shield
    {"terms_s8_title", "terms_s8_body", U'\u26E8'},       // shield with a cross
    {"terms_s9_title", "terms_s9_body", U'\u238B'},       // leave
    {"terms_s10_title", "terms_s10_body", U'\U0001F5D8'}, // clockwise arrows
    {"terms_s11_title", "terms_s11_body", U'\u2696'},     // scales of justice
    {"terms_s12_title", "terms_s12_body", U'\u2709'},     // envelope
    {"terms_s13_title", "terms_s13_body", U'\U0001F56D'}, // ringing bell
    {"terms_s14_title", "terms_s14_body", U'\u26D3'},     // chain
}};

}  // namespace

std::span<const TermsSection> TermsSections::all() { return kSections; }
