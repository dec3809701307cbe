/*
 * Passes a register notice on to the shared floating message, text and duration unchanged.
 */
#include "screens/customers/register/actions/register_notice_view.h"

#include "ui/floating_message.h"

void showRegisterNotice(QWidget* page, const RegisterNotice& notice) {
  using Tone = RegisterNotice::Tone;
  // The two tone enums are separate types matched here by name; a new tone would show as Plain
  // until it gets a branch.
  const FloatingMessage::Tone tone = notice.tone == Tone::Success   ? FloatingMessage::Tone::Success
                                     : notice.tone == Tone::Warning ? FloatingMessage::Tone::Warning
                                     : notice.tone == Tone::Error   ? FloatingMessage::Tone::Error
                                                                    : FloatingMessage::Tone::Plain;
  FloatingMessage::show(page, notice.text, tone, notice.milliseconds);
}
