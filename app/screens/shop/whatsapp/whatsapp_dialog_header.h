#pragma once

#include <QString>

#include "ui/icons.h"

class QVBoxLayout;
class QWidget;

// The top of every dialog of the WhatsApp card: its icon in a disc, the title, and a
// centred explanation when there is one.
void addWhatsAppDialogHeader(QVBoxLayout* layout, QWidget* card, ui::Icon icon, const QString& title,
                             const QString& text = {});
