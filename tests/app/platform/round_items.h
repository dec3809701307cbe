#pragma once

#include <optional>

#include <QStringList>
#include <QtGlobal>

#include "platform/settings_key.h"

// One write of the crash test: a string list large enough that a kill often lands in
// the middle of writing it, and whose every item says which round it belongs to.
namespace round_items {

inline const SettingsKey<QStringList> kKey{QStringLiteral("items")};

QStringList itemsOf(qint64 round);
// The round of a complete list; nullopt for anything else, a torn list included.
std::optional<qint64> roundOf(const QStringList& items);

}  // namespace round_items
