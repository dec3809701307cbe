#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Why sales are deleted: a reason code and an optional note, sent with each deletion for
// the owner's void history.
struct DeleteReason {
  static constexpr qsizetype kMaxNoteLength = 300;
  static constexpr qsizetype kOtherNoteLength = 3;
  // The code that needs a note.
  inline static const QString kOther = QStringLiteral("other");

  // The codes in the order they are offered; the first is chosen at start.
  static const QStringList& codes();
  // Whether a reason may be given: "other" needs a note of three letters or more, every
  // other code none.
  static bool mayConfirm(const QString& code, const QString& note);
  // The note trimmed; none when that leaves it empty.
  static DeleteReason of(const QString& code, const QString& note);

  QString code;
  std::optional<QString> note;
};
