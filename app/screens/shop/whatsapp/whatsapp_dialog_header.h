#pragma once

#include <QString>

#include "ui/icons.h"

class CardDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The top of every dialog of the WhatsApp card: its icon in a disc, the title, and a
// centred explanation when there is one.
void addWhatsAppDialogHeader(QVBoxLayout* layout, QWidget* card, ui::Icon icon, const QString& title,
                             const QString& text = {});

// The foot of a dialog that asks before an action: "cancel", which rejects `dialog`, and
// `confirm` beside it as the confirm button, which Enter presses. The caller connects `confirm`.
void addWhatsAppDialogButtons(QVBoxLayout* layout, CardDialog* dialog, QWidget* card, QPushButton* confirm);

// The line under a dialog's field that says why what was typed is refused: hidden until
// the dialog gives it a text and shows it.
QLabel* addWhatsAppDialogError(QVBoxLayout* layout, QWidget* card);
