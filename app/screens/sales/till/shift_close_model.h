#pragma once

#include <array>
#include <optional>

#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "services/pos/note_check.h"
#include "services/pos/pos_shift_repository.h"
#include "services/pos/shift_state.h"

// Whether the drawer's variance needs a reason and a note, and whether the close may go
// ahead with what was given.
struct NoteCheckResult {
  bool needed = false;
  bool ok = true;

  static NoteCheckResult of(const NoteCheck& check);
};

// The rules of the shift close: the drawer counted note by note plus coins, the figures
// it gives against what the till expects, the blind count (the expected figures stay
// hidden until the count is locked, and the lock is for good: the shift keeps its locked
// count, and a close opened again starts from it, locked), the variance note rule and the
// Z report's snapshot. Counts are kept as typed; what does not read counts nothing.
class ShiftCloseModel {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int kMaxCount = 99999;
  static constexpr int kMaxNoteLength = 500;
  static constexpr std::array<const char*, 7> kReasons{"change_error",   "unrecorded_expense", "unrecorded_sale",
                                                       "counting_error", "float_error",        "theft_suspected",
                                                       "unknown"};

  // `state` holds an open shift with its summary, and the count locked for it, if any.
  explicit ShiftCloseModel(ShiftState state);

  const ShiftState& state() const { return state_; }
  const PosSession& session() const { return state_.session; }
  const Json& shift() const { return *state_.shift; }
  const ShiftSummary& summary() const { return *state_.summary; }
  const QList<double>& denominations() const { return denominations_; }

  QString countText(double denomination) const;
  void setCount(double denomination, const QString& text);
  // The count one note up or down, kept between 0 and kMaxCount; "" for 0.
  static QString stepped(const QString& countText, int step);
  // How many notes the text says; 0 when it does not read.
  static qint64 countOf(const QString& countText);
  void setCoins(const QString& text) { coins_ = text; }
  const QString& coinsText() const { return coins_; }
  void setNote(const QString& text) { note_ = text; }
  const QString& note() const { return note_; }
  // A chosen reason stays chosen; choosing another replaces it.
  void selectReason(const QString& code) { reason_ = code; }
  const std::optional<QString>& reason() const { return reason_; }
  void setServerExpectedCash(std::optional<qint64> cash) { serverExpected_ = cash; }
  const std::optional<qint64>& serverExpectedCash() const { return serverExpected_; }

  bool blind() const { return blind_; }
  bool revealed() const { return revealed_; }
  // Shows the expected figures; nothing hides them again. The caller keeps the count
  // (breakdown()) with the shift first, so that it outlives this model.
  void lock() { revealed_ = true; }
  bool countEditable() const { return !(revealed_ && blind_); }
  bool showsXReport() const { return revealed_ || session().canViewXReport(); }
  bool showsPendingWarning() const { return state_.pending > 0; }
  bool showsServerConfirmation() const { return revealed_ && serverExpected_.has_value(); }
  bool showsReasons() const { return revealed_ && check().needed; }
  bool canConfirm() const { return revealed_ && check().ok; }

  // Note value (text) to count, and "coins" to an amount in currency units; only what
  // reads above 0.
  Json breakdown() const;
  qint64 countedCash() const;
  qint64 expectedCash() const;
  qint64 variance() const { return countedCash() - expectedCash(); }
  QString status() const;
  // Green for balanced, red for short, amber for over.
  static QRgb statusColor(const QString& status);
  NoteCheckResult check() const;
  // What the close sends: the note as typed and the reason, only when they are needed.
  std::optional<QString> sentNote() const;
  std::optional<QString> sentReason() const;

  // Builds the Z snapshot inside the closing transaction. Holds copies only, so it may
  // run after the model is gone.
  PosShiftRepository::SnapshotBuilder snapshotBuilder(const QString& shopName) const;
  // The running shift's X report snapshot, from the local figures.
  Json xSnapshot(const QString& shopName) const;

  // The roll width stored under "thermal_paper_mm", whatever it is; 80 when absent.
  static int storedPaperMm();
  // The shop's name for the reports: "shop_name", else "shopName", else "".
  static QString shopName();

 private:
  QString staffName() const;
  // The count the shift keeps from an earlier lock: its notes and coins, revealed.
  void takeLockedCount();

  ShiftState state_;
  QList<double> denominations_;
  bool blind_;
  bool revealed_;
  QMap<QString, QString> counts_;
  QString coins_;
  QString note_;
  std::optional<QString> reason_;
  std::optional<qint64> serverExpected_;
};
