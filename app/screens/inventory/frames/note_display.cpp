/*
 * Maps a note's tone to the floating message's own and shows the text over the page; Plain needs
 * no assignment, being the value `tone` starts with.
 */
#include "screens/inventory/frames/note_display.h"

#include "ui/floating_message.h"

void showNote(QWidget* page, const InventoryNote& note) {
  using Tone = FloatingMessage::Tone;
  Tone tone = Tone::Plain;
  switch (note.tone) {
    case InventoryNote::Tone::Green:
      tone = Tone::Success;
      break;
    case InventoryNote::Tone::Orange:
      tone = Tone::Warning;
      break;
    case InventoryNote::Tone::Red:
      tone = Tone::Error;
      break;
    case InventoryNote::Tone::Plain:
      break;
  }
  FloatingMessage::show(page, note.text, tone);
}
