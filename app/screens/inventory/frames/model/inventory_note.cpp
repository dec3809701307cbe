/*
 * Words an unread list's note: red for a server failure, otherwise orange.
 */
#include "screens/inventory/frames/model/inventory_note.h"

#include "l10n/localizer.h"

InventoryNote InventoryNote::ofUnreadList(ReadFailure failure) {
  return {l10n::text(readFailureKey(failure)), failure == ReadFailure::ServerFailed ? Tone::Red : Tone::Orange};
}
