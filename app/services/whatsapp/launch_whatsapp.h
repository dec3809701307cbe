#pragma once

#include <QString>

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// How handing a WhatsApp chat to the system ended. The screen that asked shows the
// error text of the three failures.
enum class WhatsappLaunch {
  Opened,
  InvalidNumber,  // the number has no digits
  NotOpened,      // the system has nothing that opens the link
  Failed,         // the link could not be handed over at all
};

// Opens a chat with `phone` (national numbers take the shop's keys::countryCode) in
// WhatsApp or the browser, with `message` ready to send. `launcher` is the system's
// link handling; none counts as a failure.
WhatsappLaunch launchWhatsApp(plugins::UrlLauncher* launcher, const QString& phone, const QString& message);

// The message a screen shows for a launch that did not open; empty for one that did.
QString launchWhatsAppErrorText(WhatsappLaunch outcome);

// The number as a telephone link carries it: its digits (in ASCII), with a "+" only in front;
// blanks, dashes, letters and anything a link could read as more are dropped.
QString telephoneDigits(const QString& number);

// Hands a "tel:" link for the number's digits to the system; false when nothing took it
// or the number has no digits.
bool makePhoneCall(plugins::UrlLauncher* launcher, const QString& number);
