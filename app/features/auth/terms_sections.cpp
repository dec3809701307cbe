/*
 * Keeps the wording of the terms as constant data and turns it into display text on request. The
 * table holds raw bodies with placeholders in braces; all() hands it out untouched, so a caller
 * passes each body through filled() before showing it, while noticeBody() does that step itself.
 * The values come from the build's constants and from AppConfig and are asked for anew on each
 * call. Nothing is cached or changed here, so the functions depend on no order of calls.
 */
#include "features/auth/terms_sections.h"

#include <array>

#include "build_info.h"
#include "core/app_config.h"

namespace {

// The size is written out and must move with the list: a fifteenth entry would not compile, while
// a missing one would leave a last section whose title and body are null pointers. Placeholders
// keep their lower-case spelling even in the sections set in capitals, because filled() matches
// case. A body may use one more than once, as the licence section does with {company}. Line breaks
// and "- " bullets are plain text, not markup. Adjacent literals join without a gap, so a piece
// that ends between two words carries the space itself.
constexpr std::array<TermsSection, 14> kSections{{
    {"Introduction", ui::Icon::InfoCircle,
     "Welcome to Zelvano Zoduza, an application made by {company}. These Terms and Conditions govern your "
     "access to and use of the application. By installing, opening or using the application, you agree to be "
     "bound by these Terms. If you do not agree, you must not use the application."},
    {"Acceptance & Eligibility", ui::Icon::CheckCircle,
     "By using the application, you confirm that you are legally able to enter into binding contracts and that "
     "you are at least 18 years old, or of the age of majority where you live. Your use of the application means "
     "that you accept these Terms and every policy they refer to."},
    {"License & Use Restrictions", ui::Icon::FileText,
     "{company} grants you a limited, non-exclusive and non-transferable licence to use the application for the "
     "operations of your own business. You may not reverse engineer, copy, modify, distribute, sell or sublicense "
     "the application, or create derivative works based on it, without the prior written permission of "
     "{company}."},
    {"Data, Privacy & Security", ui::Icon::Lock,
     "Customer data, prescriptions and sales records are stored mainly on your device and in the cloud services "
     "that you authorise. You are responsible for keeping your login details secure, for making and keeping "
     "backups, and for the security of any integrations you enable. {company} does not sell your business data. "
     "The privacy policy inside the application explains in detail how data is handled."},
    {"Intellectual Property", ui::Icon::Copyright,
     "All rights, title and interest in the application, including its design, source code and documentation, "
     "belong to {company} or its licensors. You must not remove, hide or alter any copyright, trademark or other "
     "proprietary notice in the application."},
    {"Warranty Disclaimer", ui::Icon::Warning,
     "THE APPLICATION IS PROVIDED \"AS IS\" AND \"AS AVAILABLE\", WITHOUT WARRANTIES OF ANY KIND, WHETHER "
     "EXPRESS OR IMPLIED, INCLUDING, WITHOUT LIMITATION, THE IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A "
     "PARTICULAR PURPOSE AND NON-INFRINGEMENT. {company} DOES NOT WARRANT THAT THE APPLICATION WILL BE "
     "UNINTERRUPTED, ERROR-FREE OR SECURE."},
    {"Limitation of Liability", ui::Icon::Shield,
     "TO THE FULLEST EXTENT PERMITTED BY LAW, {company} SHALL NOT BE LIABLE FOR ANY INDIRECT, INCIDENTAL, "
     "CONSEQUENTIAL, PUNITIVE OR SPECIAL DAMAGES, OR FOR ANY LOSS OF PROFITS, DATA, BUSINESS OR GOODWILL, ARISING "
     "OUT OF OR IN CONNECTION WITH THE USE OF THE APPLICATION. ITS TOTAL LIABILITY FOR DIRECT DAMAGES SHALL NOT "
     "EXCEED THE AMOUNT YOU PAID FOR THE APPLICATION OR, IF YOU PAID NOTHING, A NOMINAL AMOUNT."},
    {"Indemnification", ui::Icon::Handshake,
     "You agree to indemnify, defend and hold harmless {company} and its affiliates, officers and employees "
     "against any claims, losses, damages, costs and expenses, including reasonable legal fees, arising from your "
     "misuse of the application, your breach of these Terms or your violation of the rights of others."},
    {"Termination", ui::Icon::SignOut,
     "{company} may suspend or end your access to the application at any time if you breach these Terms, or "
     "where legal or security reasons require it. When your access ends, you must stop using the application and "
     "delete all copies of it under your control."},
    {"Changes to Terms & App", ui::Icon::Refresh,
     "{company} may change these Terms and the features of the application from time to time. Material changes "
     "will be announced inside the application. If you continue to use the application after such notice, you "
     "accept the changed Terms."},
    {"Governing Law & Dispute Resolution", ui::Icon::Gavel,
     "These Terms are governed by the laws of the place where {company} is incorporated. Any dispute shall first "
     "be addressed through good-faith negotiation. If it cannot be resolved in this way, it shall be referred to "
     "the courts or to the arbitration named in any separate agreement between you and {company}."},
    {"Contact & Support", ui::Icon::Envelope,
     "For questions, support or legal notices, please contact {company}:\nE-mail: {email}\nWhatsApp: "
     "{whatsapp1}\nWhatsApp: {whatsapp2}\nWhen you write to us, please quote the application version "
     "({version}) and details of your device."},
    {"Important Notes & Warnings", ui::Icon::Bell,
     "Please keep the following in mind:\n- Back up your data regularly and check that your backups can be "
     "restored.\n- Use strong passwords and protect the devices on which the application is used.\n- When you "
     "store customer or medical data, follow the healthcare, privacy and business rules of your jurisdiction.\n"
     "- {company} is not responsible for any diagnosis or clinical decision: the application is a business "
     "management tool only."},
    {"Severability", ui::Icon::ChainBroken,
     "If any provision of these Terms is found to be invalid or unenforceable, that provision shall be limited or "
     "removed only to the minimum extent necessary, and the remaining provisions shall remain in full force and "
     "effect."},
}};

}  // namespace

// The span points at the constant table, so it owns nothing and stays valid for the whole run; the
// bodies still carry their placeholders.
std::span<const TermsSection> TermsSections::all() { return kSections; }

// Speaks of the disclaimer, the liability limit and the indemnity "above", so it belongs below the
// sections; renaming or dropping one of those three means changing this text too.
QString TermsSections::noticeBody() {
  return filled(QStringLiteral(
      "These Terms share the risks of using the application between you and {company}. Through the warranty "
      "disclaimer, the limitation of liability and the indemnity above, they limit the business and legal "
      "exposure of {company} for the way the application is used in your shop. Nothing in these Terms is legal "
      "advice to you, and they do not take away any right that the law of your country gives you and that no "
      "agreement can exclude."));
}

// Replaces each known placeholder wherever it occurs and leaves other text in braces as it stands,
// so a misspelling such as "{Company}" would reach the reader. Text without placeholders comes
// back unchanged.
QString TermsSections::filled(const QString& text) {
  // The braces are part of the keys, so the bare word "company" in a sentence is not touched. The
  // company name is decoded as UTF-8, which keeps letters beyond ASCII intact. A new placeholder
  // in a body needs an entry here.
  const QMap<QString, QString> values{{QStringLiteral("{company}"), QString::fromUtf8(build_info::kCompanyName)},
                                      {QStringLiteral("{email}"), AppConfig::supportEmail()},
                                      {QStringLiteral("{whatsapp1}"), AppConfig::supportWhatsApp1()},
                                      {QStringLiteral("{whatsapp2}"), AppConfig::supportWhatsApp2()},
                                      {QStringLiteral("{version}"), QString::fromLatin1(kVersion)}};
  QString result = text;
  // QMap walks its keys in sorted order, {company} first and {whatsapp2} last, and each pass works
  // on the result of the one before. The values are therefore expected to hold no placeholders: a
  // company name containing "{email}" would have it filled in by the next pass.
  for (auto value = values.cbegin(); value != values.cend(); ++value) {
    result.replace(value.key(), value.value());
  }
  return result;
}
