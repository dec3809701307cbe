/*
 * Holds the figures and rules of a shift close without any widget. Typed texts come in through the
 * setters, breakdown() turns them into numbers, and the counted cash, variance, status and note
 * check are worked out from it on each call, so nothing derived can go stale. The expected cash is
 * the backend's once given, else the local summary's. At the close, snapshotBuilder() freezes
 * these figures into a function that is run later.
 */
#include "screens/sales/till/shift_close_model.h"

#include <algorithm>

#include <QDateTime>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/pos_ui.h"
#include "services/pos/shift_math.h"
#include "services/receipts/thermal_report_service.h"
#include "ui/colors.h"

namespace {

using Json = nlohmann::ordered_json;

QString nonEmptyText(const Json& value, const QString& fallback) {
  const QString text = json_values::textOrEmpty(value);
  return text.isEmpty() ? fallback : text;
}

// The shop's summary with the backend's expected cash in place of the local one, when
// the backend gave one.
Json reportSummary(const ShiftSummary& summary, const std::optional<qint64>& serverExpected) {
  Json json = summary.toJson();
  if (serverExpected) {
    json["expected_cash"] = ShiftMath::toUnits(*serverExpected);
  }
  return json;
}

}  // namespace

// A check that is not required passes whatever was given. A required one with a reason but too
// poor a note gives needed = true and ok = false.
NoteCheckResult NoteCheckResult::of(const NoteCheck& check) {
  return {.needed = check.required, .ok = !check.required || (check.reasonOk && check.noteOk)};
}

// state_ is declared first and so initialised first; the members after it read from state_,
// because the parameter has been moved from. A close that is not blind starts revealed.
ShiftCloseModel::ShiftCloseModel(ShiftState state)
    : state_(std::move(state)),
      denominations_(state_.session.denominations()),
      blind_(state_.session.blindClose()),
      revealed_(!blind_) {
  takeLockedCount();
}

void ShiftCloseModel::takeLockedCount() {
  const Json& kept = json_values::member(shift(), "count_breakdown");
  // Parsing without exceptions turns broken text into a discarded value, which is no object, so it
  // is treated like no locked count at all.
  const Json locked = kept.is_string() ? Json::parse(kept.get<std::string>(), nullptr, false) : Json();
  if (!locked.is_object()) {
    return;
  }
  for (const auto& [note, count] : locked.items()) {
    // Coins are an amount and not a number of pieces, so 12.5 comes back as "12.50".
    if (note == "coins") {
      coins_ = QString::number(json_values::number(count).value_or(0), 'f', 2);
    } else {
      counts_.insert(QString::fromStdString(note), QString::number(json_values::wholeNumber(count)));
    }
  }
  // Reached for any stored object, even "{}": a drawer locked with nothing counted stays locked.
  revealed_ = true;
}

QString ShiftCloseModel::countText(double denomination) const {
  return counts_.value(ShiftMath::noteKey(denomination));
}

void ShiftCloseModel::setCount(double denomination, const QString& text) {
  counts_.insert(ShiftMath::noteKey(denomination), text);
}

qint64 ShiftCloseModel::countOf(const QString& countText) {
  bool ok = false;
  // Empty text, letters and numbers too large for 64 bits all fail to convert and count as 0.
  const qint64 count = countText.trimmed().toLongLong(&ok);
  return ok ? count : 0;
}

QString ShiftCloseModel::stepped(const QString& countText, int step) {
  // From "" one step up gives "1"; from "1" one step down gives "", which lets the field show its
  // placeholder; from 99999 a step up changes nothing.
  const qint64 count = std::clamp<qint64>(countOf(countText) + step, 0, kMaxCount);
  return count == 0 ? QString() : QString::number(count);
}

// With 3 notes of 500, an empty field for 100 and "12.50" in coins, the result has two entries: 3
// under the key of 500, and 12.5 under "coins".
Json ShiftCloseModel::breakdown() const {
  Json counted = Json::object();
  for (const double denomination : denominations_) {
    if (const qint64 count = countOf(countText(denomination)); count > 0) {
      counted[ShiftMath::noteKey(denomination).toStdString()] = count;
    }
  }
  if (const std::optional<double> coins = json_values::decimalText(coins_); coins && *coins > 0) {
    counted["coins"] = *coins;
  }
  return counted;
}

// Totals the same breakdown that the close sends, so the two cannot disagree.
qint64 ShiftCloseModel::countedCash() const { return ShiftMath::countTotal(breakdown()); }

qint64 ShiftCloseModel::expectedCash() const { return serverExpected_.value_or(summary().expectedCash()); }

QString ShiftCloseModel::status() const { return ShiftMath::reconStatus(variance()); }

QRgb ShiftCloseModel::statusColor(const QString& status) {
  if (status == u"balanced") {
    return ui::colors::success;
  }
  return status == u"short" ? ui::colors::danger : ui::colors::warning;
}

NoteCheckResult ShiftCloseModel::check() const {
  // The threshold is set in currency units and the variance is in paisa, so the threshold is
  // converted before they are compared.
  return NoteCheckResult::of(ShiftMath::noteCheck(session().varianceNoteMinLength(), note_, reason_,
                                                  ShiftMath::toPaisa(session().varianceNoteThreshold()), variance()));
}

// A note typed while the variance was large is not sent once a corrected count makes it needless;
// the reason follows the same rule.
std::optional<QString> ShiftCloseModel::sentNote() const {
  return check().needed ? std::optional(note_) : std::nullopt;
}

std::optional<QString> ShiftCloseModel::sentReason() const { return check().needed ? reason_ : std::nullopt; }

QString ShiftCloseModel::staffName() const {
  return nonEmptyText(json_values::member(shift(), "opened_by_name"), session().actorName);
}

PosShiftRepository::SnapshotBuilder ShiftCloseModel::snapshotBuilder(const QString& shopName) const {
  const bool needed = check().needed;
  // The report gets the note trimmed, while sentNote() gives it as typed.
  const std::optional<QString> note = needed ? std::optional(note_.trimmed()) : std::nullopt;
  // The captures are worked out now, so later edits do not reach the report. The summary, Z number
  // and variance are handed in when the builder runs, and the closing time is read then too. A
  // shift without a number of its own takes the Z number: with zSeq 42 it is reported as 42.
  return [counter = PosUi::counterLabel(session()),
          openedAt = json_values::textOrEmpty(json_values::member(shift(), "opened_at")),
          shiftNumber = json_values::member(shift(), "shift_number"), shopName, staff = staffName(),
          closedBy = session().actorName, serverExpected = serverExpected_, counted = countedCash(),
          reason = sentReason(), note](const ShiftSummary& summary, qint64 zSeq, qint64 variance) {
    return ThermalReportService::buildSnapshot(
        counter, openedAt, shiftNumber.is_null() ? Json(zSeq) : shiftNumber, shopName, staff,
        reportSummary(summary, serverExpected),
        {.closedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")),
         .closedBy = closedBy,
         .countedCash = counted,
         .variance = variance,
         .varianceNote = note,
         .varianceReason = reason,
         .zSeq = zSeq});
  };
}

// No Z number exists yet, so a shift without a number shows "-". No closing data is passed either.
Json ShiftCloseModel::xSnapshot(const QString& shopName) const {
  const Json& number = json_values::member(shift(), "shift_number");
  return ThermalReportService::buildSnapshot(
      PosUi::counterLabel(session()),
      json_values::textOrEmpty(json_values::member(shift(), "opened_at")), number.is_null() ? Json("-") : number,
      shopName, staffName(), summary().toJson());
}

int ShiftCloseModel::storedPaperMm() {
  return static_cast<int>(SettingsStore::instance().get(keys::thermalPaperMm).value_or(80));
}

QString ShiftCloseModel::shopName() {
  const SettingsStore& settings = SettingsStore::instance();
  return settings.get(keys::shopNameTwin).value_or(settings.get(keys::shopName).value_or(QString()));
}
