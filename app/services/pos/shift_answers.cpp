/*
 * Settles a shift's open or close from the backend's answer, sorted by the prefix of the write's
 * idempotency key. The rest of the key is the shift's uuid, though for a close the store is asked
 * first which shift the write now belongs to. An accepted open may name another shift, which then
 * takes the local one's place, and a refused close may carry the close that stands, whose figures
 * replace the local ones. A close that stands ends in takeZSeq. Failures of the store are returned
 * as a DbStatus, not thrown.
 */
#include "services/pos/shift_answers.h"

#include "core/json_values.h"
#include "db/pos_local_store.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/pos/shift_math.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;
using json_values::textOrEmpty;

// Whoever queues a shift's open or close must build its key from these prefixes and the shift's
// uuid: take() tells the writes apart by nothing else.
const QLatin1String kOpenKey("shift-open-");
const QLatin1String kCloseKey("shift-close-");

std::string stdText(const QString& value) { return value.toStdString(); }

QString shiftUuidOf(const Json& shift) { return textOrEmpty(member(shift, "shift_uuid")); }

// An amount of the backend in currency units, in minor units; null when it gives none.
Json minorUnitsOf(const Json& amount) {
  const std::optional<double> units = json_values::number(amount);
  return units ? Json(ShiftMath::toPaisa(*units)) : Json();
}

// The error is told apart by its text alone, so the store must report this case with exactly this
// constant.
bool isClosedHere(const DbError& error) { return error.message == QLatin1String(PosLocalStore::kShiftClosedHere); }

}  // namespace

DbStatus ShiftAnswers::take(PosLocalStore& store, const QString& idempotencyKey, const Json& answer, bool accepted) {
  const bool open = idempotencyKey.startsWith(kOpenKey);
  // Every other write is a success with nothing to do, which lets the caller pass in all outcomes
  // unsorted.
  if (!open && !idempotencyKey.startsWith(kCloseKey)) {
    return {};
  }
  // "shift-open-abc" leaves "abc".
  const QString fromKey = idempotencyKey.mid(open ? kOpenKey.size() : kCloseKey.size());
  if (open) {
    return accepted ? openAccepted(store, fromKey, answer) : openRefused(store, fromKey);
  }
  // A shift that gave way to the backend's handed its rows on, its close among them.
  const DbResult<std::optional<QString>> owner = store.shiftOfWrite(idempotencyKey);
  if (!owner) {
    return owner.error();
  }
  // When the store names no shift for the write, the uuid in the key is used.
  const QString shiftUuid = owner.value().value_or(fromKey);
  return accepted ? closeAccepted(store, shiftUuid, answer) : closeRefused(store, shiftUuid, answer);
}

Json ShiftAnswers::localRowOf(const Json& serverShift) {
  const Json& clientOpenedAt = member(serverShift, "client_opened_at");
  // The till's own opening time is preferred, and the backend's serves when it is missing.
  const Json& openedAt = clientOpenedAt.is_null() ? member(serverShift, "opened_at") : clientOpenedAt;
  const std::optional<QString> businessDate = scalarText(member(serverShift, "business_date"));
  const std::optional<double> openingBalance = json_values::number(member(serverShift, "opening_balance"));
  // Any status other than "closed" becomes "open". A missing opening time becomes now and a
  // missing date today, and a date with a time behind it is cut to its first ten characters,
  // "2024-01-15". An opening balance of 150.5 is stored as 15050, and none as 0.
  return {{"shift_uuid", member(serverShift, "shift_uuid")},
          {"tenant_id", member(serverShift, "user_id")},
          {"terminal_id", member(serverShift, "terminal_id")},
          {"status", member(serverShift, "status") == "closed" ? "closed" : "open"},
          {"opened_by_id", stdText(textOrEmpty(member(serverShift, "opened_by_id")))},
          {"opened_by_name", stdText(textOrEmpty(member(serverShift, "opened_by")))},
          {"opened_at", openedAt.is_null() ? stdText(PosLocalStore::nowIso()) : stdText(textOrEmpty(openedAt))},
          {"business_date", stdText(businessDate.value_or(PosWriteInterceptor::localDate()).left(10))},
          {"opening_float", openingBalance ? ShiftMath::toPaisa(*openingBalance) : 0},
          {"shift_number", member(serverShift, "shift_number")},
          {"server_id", member(serverShift, "id")},
          {"sync_state", "synced"}};
}

DbStatus ShiftAnswers::openAccepted(PosLocalStore& store, const QString& shiftUuid, const Json& answer) {
  const Json& serverShift = member(answer, "shift");
  // An answer without a shift still settles the open. The backend's id and number are then left as
  // they are in the row, not overwritten with null.
  if (!serverShift.is_object()) {
    return store.updateShift(shiftUuid, Json{{"sync_state", "synced"}});
  }
  // A conflict that names this very shift is no conflict: it is taken like a plain acceptance.
  if (member(answer, "conflict") != "already_open" || shiftUuidOf(serverShift) == shiftUuid) {
    return store.updateShift(shiftUuid, Json{{"sync_state", "synced"},
                                             {"server_id", member(serverShift, "id")},
                                             {"shift_number", member(serverShift, "shift_number")}});
  }
  // The terminal had a shift open at the backend already: that one is the shift.
  const DbStatus given = store.giveWayToServerShift(shiftUuid, localRowOf(serverShift));
  // Only the refusal for a shift closed here goes on to the lines below. Success and any other
  // failure are returned as they are.
  if (given || !isClosedHere(given.error())) {
    return given;
  }
  // It is one this till closed, its close not yet at the backend: taking it would reopen
  // it here and lose its Z number and count.
  return openRefused(store, shiftUuid);
}

DbStatus ShiftAnswers::openRefused(PosLocalStore& store, const QString& shiftUuid) {
  // The shift is closed here as well as marked rejected, because no shift at the backend stands
  // behind it.
  return store.updateShift(shiftUuid, Json{{"status", "closed"}, {"remote_state", "rejected"}});
}

DbStatus ShiftAnswers::closeAccepted(PosLocalStore& store, const QString& shiftUuid, const Json& answer) {
  const Json& ownStatus = member(answer, "recon_status");
  // The answer's own status wins over the one inside its shift. With neither, null is stored.
  const Json recon = ownStatus.is_null() ? member(member(answer, "shift"), "recon_status") : ownStatus;
  if (DbStatus synced = store.updateShift(shiftUuid, Json{{"sync_state", "synced"}, {"server_recon_status", recon}});
      !synced) {
    return synced;
  }
  return takeZSeq(store, shiftUuid, member(answer, "z_seq"));
}

DbStatus ShiftAnswers::closeRefused(PosLocalStore& store, const QString& shiftUuid, const Json& answer) {
  const Json& stood = member(answer, "shift");
  // All three must hold, the same uuid among them, before the backend's figures replace the local
  // ones. Otherwise the close is only marked rejected and the till's count stays.
  if (member(answer, "code") != "SHIFT_ALREADY_CLOSED" || !stood.is_object() || shiftUuidOf(stood) != shiftUuid) {
    return store.updateShift(shiftUuid, Json{{"remote_state", "rejected"}});
  }
  // Amounts change from currency units to minor ones, so 1500.5 becomes 150050, and a missing one
  // becomes null, which is not the same as a count of 0. The null "remote_state" clears an earlier
  // rejection.
  Json fields{{"closed_by_id", member(stood, "closed_by_id")},
              {"closed_by_name", member(stood, "closed_by")},
              {"expected_cash", minorUnitsOf(member(stood, "expected_cash"))},
              {"counted_cash", minorUnitsOf(member(stood, "counted_cash"))},
              {"variance", minorUnitsOf(member(stood, "variance"))},
              {"server_recon_status", member(stood, "recon_status")},
              {"remote_state", nullptr},
              {"sync_state", "synced"}};
  // The report of the close that stands, so that a reprint shows what the shop keeps.
  if (const Json& report = member(stood, "z_snapshot"); report.is_object() && !report.empty()) {
    // Stored as text. With no report, or an empty one, the field is left out and the till's own
    // report remains.
    fields["z_snapshot"] = report.dump();
  }
  if (DbStatus taken = store.updateShift(shiftUuid, fields); !taken) {
    return taken;
  }
  return takeZSeq(store, shiftUuid, member(stood, "z_seq"));
}

DbStatus ShiftAnswers::takeZSeq(PosLocalStore& store, const QString& shiftUuid, const Json& zSeq) {
  // An answer without a proper whole number is no failure: the shift keeps the number it has.
  const std::optional<qint64> number = json_values::strictWholeNumber(zSeq);
  if (!number) {
    return {};
  }
  const DbResult<std::optional<Json>> shift = store.shiftByUuid(shiftUuid);
  if (!shift || !shift.value()) {
    // A shift unknown here is passed over as a success, and only a failed lookup is an error.
    return shift ? DbStatus() : DbStatus(shift.error());
  }
  // `!taken` below means the write failed, not that the bool it holds is false. A number left with
  // another shift therefore still goes on to raise the counter.
  if (member(*shift.value(), "z_seq") != Json(*number)) {
    // Another shift of this terminal holding the number here keeps it; this one keeps its own.
    if (const DbResult<bool> taken = store.takeServerZSeq(shiftUuid, *number); !taken) {
      return taken.error();
    }
  }
  // Raised even when the row already had the number, so that the tenant's counter does not lag
  // behind it. The nullopt gives no value for the other counter.
  return store.raiseCounters(textOrEmpty(member(*shift.value(), "tenant_id")), std::nullopt, *number);
}
