#pragma once

#include <QString>

// The WhatsApp card's own rules on top of the application's sheet: the tinted status
// banner, the notice, the action tiles and the notification rows, in the application's
// colours. Applied to the card and to its dialogs.
QString whatsAppCardSheet();
