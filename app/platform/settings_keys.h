#pragma once

#include <QStringList>
#include <QtGlobal>

#include "platform/settings_key.h"

// Every key of the settings store, with the type of its value. Their texts are those
// of the settings file that earlier builds wrote too, so they never change.
namespace keys {

// The session: who works for which shop. SessionKeys is their one writer; the keys
// named twice are twins that always hold the same value.
inline const SettingsKey<QString> uid{QStringLiteral("uid")};
inline const SettingsKey<QString> shopId{QStringLiteral("user_id")};
inline const SettingsKey<QString> ownerId{QStringLiteral("owner_id")};
// Read only, as the outbox's first choices of the session's shop.
inline const SettingsKey<QString> branchId{QStringLiteral("branch_id")};
inline const SettingsKey<QString> accountType{QStringLiteral("account_type")};
inline const SettingsKey<QString> actorName{QStringLiteral("actor_name")};
// The staff member's permission set as JSON text.
inline const SettingsKey<QString> staffPermissions{QStringLiteral("staff_permissions")};
inline const SettingsKey<QString> shopEmail{QStringLiteral("shop_email")};
inline const SettingsKey<QString> shopName{QStringLiteral("shopName")};
inline const SettingsKey<QString> shopNameTwin{QStringLiteral("shop_name")};
inline const SettingsKey<QString> shopAddress{QStringLiteral("shopAddress")};
inline const SettingsKey<QString> shopAddressTwin{QStringLiteral("shop_address")};
inline const SettingsKey<QString> shopContactNumber{QStringLiteral("shopContactNumber")};
inline const SettingsKey<QString> shopContactNumberTwin{QStringLiteral("shop_contact_number")};
inline const SettingsKey<QString> shopContact{QStringLiteral("shop_contact")};
// Names of the shop identity that older builds wrote; read as the last fallbacks.
inline const SettingsKey<QString> legacyUsername{QStringLiteral("username")};
inline const SettingsKey<QString> legacyAddress{QStringLiteral("address")};
inline const SettingsKey<QString> legacyContact{QStringLiteral("contact")};
inline const SettingsKey<QString> legacyPhone{QStringLiteral("phone")};

// Whether the signed-in user manages the till, as the till's bootstrap last said.
inline const SettingsKey<bool> posIsManager{QStringLiteral("pos_is_manager")};
// Whether the backend keeps an order's pairs as a list and adjusts stock itself, as the
// till's bootstrap last said.
inline const SettingsKey<bool> rxItemsServer{QStringLiteral("rx_items_server")};

// The terminal: its id, kept across logouts, and the prefix its registration gave.
inline const SettingsKey<QString> deviceId{QStringLiteral("device_id")};
inline const SettingsKey<QString> devicePrefix{QStringLiteral("device_prefix")};

// The interface.
inline const SettingsKey<QString> locale{QStringLiteral("locale")};
inline const SettingsKey<double> zoom{QStringLiteral("app_zoom_level")};

// Money.
inline const SettingsKey<QString> currency{QStringLiteral("currency")};
// The shop's country (dial) code.
inline const SettingsKey<QString> countryCode{QStringLiteral("countryCode")};

// The tax settings.
inline const SettingsKey<bool> taxEnabled{QStringLiteral("is_tax_enabled")};
inline const SettingsKey<QString> taxLabel{QStringLiteral("tax_label")};
inline const SettingsKey<double> taxPercentage{QStringLiteral("tax_percentage")};
inline const SettingsKey<QString> taxNumber{QStringLiteral("tax_number")};
inline const SettingsKey<bool> taxInclusive{QStringLiteral("is_tax_inclusive")};
inline const SettingsKey<QString> taxQrCodeType{QStringLiteral("tax_qr_code_type")};

// The outbox and the dead letters as earlier builds kept them, one JSON text per entry,
// oldest first; they now move to the local database at the first use.
inline const SettingsKey<QStringList> outbox{QStringLiteral("offline_sync_queue")};
inline const SettingsKey<QStringList> deadLetters{QStringLiteral("offline_sync_dead_letter")};
// True once the outbox of an earlier build has been taken over.
inline const SettingsKey<bool> previousInstallImported{QStringLiteral("offline_queue_previous_install_imported_v1")};

// The REST client's last answer to each GET, by URL and query parameters, as earlier
// builds kept it; it now moves to the local database with the outbox.
inline const SettingsKeyFamily<QString> httpCache{QStringLiteral("http_cache_")};

// WhatsApp: where the gateway is, whether the shop's account was last seen linked, the
// automatic-send switches and the customer-message templates.
inline const SettingsKey<QString> whatsappBackendUrl{QStringLiteral("whatsapp_backend_url")};
inline const SettingsKey<bool> whatsappGatewayConnected{QStringLiteral("wa_gateway_connected")};
inline const SettingsKey<bool> whatsappAutoReceipt{QStringLiteral("wa_toggle_auto_receipt")};
inline const SettingsKey<bool> whatsappAutoReady{QStringLiteral("wa_toggle_auto_ready")};
inline const SettingsKey<bool> whatsappAutoCompletion{QStringLiteral("wa_toggle_auto_completion")};
inline const SettingsKey<bool> whatsappAutoRepair{QStringLiteral("wa_toggle_auto_repair")};
inline const SettingsKey<bool> whatsappAutoCheckup{QStringLiteral("wa_toggle_auto_checkup")};
inline const SettingsKey<QString> whatsappOrderReceipt{QStringLiteral("wa_template_order_receipt")};
inline const SettingsKey<QString> whatsappOrderReady{QStringLiteral("wa_template_order_ready")};
inline const SettingsKey<QString> whatsappOrderCompletion{QStringLiteral("wa_template_order_completion")};
inline const SettingsKey<QString> whatsappRepairReady{QStringLiteral("wa_template_repair_ready")};
inline const SettingsKey<QString> whatsappEyeCheckup{QStringLiteral("wa_template_eye_checkup")};


// Barcode labels: the last label size and what a label prints.
inline const SettingsKey<double> barcodeLabelWidth{QStringLiteral("barcode_label_width")};
inline const SettingsKey<double> barcodeLabelHeight{QStringLiteral("barcode_label_height")};
inline const SettingsKey<bool> barcodePrintName{QStringLiteral("barcode_print_name")};
inline const SettingsKey<bool> barcodePrintPrice{QStringLiteral("barcode_print_price")};

// The receipt roll at this workstation: its width in millimetres (the till's X and Z
// reports read it too), the printer that prints receipts without asking and whether a
// sale receipt names the staff member.
inline const SettingsKey<qint64> thermalPaperMm{QStringLiteral("thermal_paper_mm")};
inline const SettingsKey<QString> receiptPrinterUrl{QStringLiteral("receipt_printer_url")};
inline const SettingsKey<QString> receiptPrinterName{QStringLiteral("receipt_printer_name")};
inline const SettingsKey<bool> receiptShowStaff{QStringLiteral("receipt_show_staff")};

}  // namespace keys
