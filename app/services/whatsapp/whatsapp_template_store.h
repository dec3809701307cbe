#pragma once

#include <array>

#include <QString>

#include "platform/settings_key.h"

// The shop's five customer-message templates, kept in the settings store. A template the
// shop never saved reads as its built-in text, which is never stored.
class WhatsappTemplateStore {
 public:
  enum class Kind { OrderReceipt, OrderReady, OrderCompletion, RepairReady, EyeCheckup };
  // In the order in which the gateway's template set lists them.
  static constexpr std::array<Kind, 5> kAll{Kind::OrderReceipt, Kind::OrderReady, Kind::OrderCompletion,
                                            Kind::RepairReady, Kind::EyeCheckup};

  static const SettingsKey<QString>& settingsKey(Kind kind);
  // The template's name in the gateway's template set ("receipt", "ready", ...).
  static QString gatewayName(Kind kind);
  // Amounts in the built-in texts carry the "{currency}" placeholder.
  static QString builtIn(Kind kind);

  // The stored template, or the built-in one when none is stored. An order receipt that
  // is blank counts as none, and one saved by an earlier version is brought up to date
  // (and stored so) before it is answered.
  static QString load(Kind kind);
  // Whether the text reached the settings file.
  static bool store(Kind kind, const QString& text);
  // Forgets the templates that belong to a gateway session; the check-up reminder stays.
  static void forgetSessionTemplates();

 private:
  static QString upgradedOrderReceipt(const QString& stored);
};
