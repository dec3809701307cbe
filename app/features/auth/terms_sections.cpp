#include "features/auth/terms_sections.h"

#include <array>

namespace {

constexpr std::array<TermsSection, 14> kSections{{
    {"terms_s1_title", "terms_s1_body", ui::Icon::InfoCircle},
    {"terms_s2_title", "terms_s2_body", ui::Icon::CheckCircle},
    {"terms_s3_title", "terms_s3_body", ui::Icon::FileText},
    {"terms_s4_title", "terms_s4_body", ui::Icon::Lock},
    {"terms_s5_title", "terms_s5_body", ui::Icon::Copyright},
    {"terms_s6_title", "terms_s6_body", ui::Icon::Warning},
    {"terms_s7_title", "terms_s7_body", ui::Icon::Shield},
    {"terms_s8_title", "terms_s8_body", ui::Icon::Handshake},
    {"terms_s9_title", "terms_s9_body", ui::Icon::SignOut},
    {"terms_s10_title", "terms_s10_body", ui::Icon::Refresh},
    {"terms_s11_title", "terms_s11_body", ui::Icon::Gavel},
    {"terms_s12_title", "terms_s12_body", ui::Icon::Envelope},
    {"terms_s13_title", "terms_s13_body", ui::Icon::Bell},
    {"terms_s14_title", "terms_s14_body", ui::Icon::ChainBroken},
}};

}  // namespace

std::span<const TermsSection> TermsSections::all() { return kSections; }
