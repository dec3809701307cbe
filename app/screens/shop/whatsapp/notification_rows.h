/*
 * Ties each automatic notification's switch, template kind, icon and text keys together at compile
 * time. NotificationToggleRow takes one entry and looks its title and subtitle keys up when it is
 * built, so the table holds keys and no translated text.
 */
#pragma once

#include <array>

#include "services/whatsapp/whatsapp_switches.h"
#include "services/whatsapp/whatsapp_template_store.h"
#include "ui/icons.h"

// The card's five automatic notifications, in the order the card lists them: the switch
// each row turns, the template its editor changes, and their texts' keys.
struct NotificationRow {
  WhatsappSwitches::Switch toggle;
  WhatsappTemplateStore::Kind kind;
  ui::Icon icon;
  const char* titleKey;
  const char* subtitleKey;
  // Kept apart from `titleKey` because the last three rows head their editor with another text
  // than the row; the first two repeat the same key.
  const char* editorTitleKey;
};

// The size is spelled out: removing an entry without lowering the 5 still compiles and leaves a
// last row whose keys are null.
inline constexpr std::array<NotificationRow, 5> kNotificationRows{{
    {WhatsappSwitches::Switch::AutoReceipt, WhatsappTemplateStore::Kind::OrderReceipt, ui::Icon::FileText,
     "order_receipt_title", "order_receipt_desc", "order_receipt_title"},
    {WhatsappSwitches::Switch::AutoReady, WhatsappTemplateStore::Kind::OrderReady, ui::Icon::Bell, "order_ready_title",
     "order_ready_desc", "order_ready_title"},
    {WhatsappSwitches::Switch::AutoCompletion, WhatsappTemplateStore::Kind::OrderCompletion, ui::Icon::CheckCircle,
     "order_completion_title", "order_completion_desc", "order_completion_type_title"},
    {WhatsappSwitches::Switch::AutoRepair, WhatsappTemplateStore::Kind::RepairReady, ui::Icon::Wrench,
     "repair_update_title", "repair_update_desc", "repair_complete_type_title"},
    {WhatsappSwitches::Switch::AutoCheckup, WhatsappTemplateStore::Kind::EyeCheckup, ui::Icon::Eye,
     "eye_checkup_title", "eye_checkup_desc", "eye_checkup_type_title"},
}};
