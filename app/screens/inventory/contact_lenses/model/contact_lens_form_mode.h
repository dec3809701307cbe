#pragma once

#include <QString>

// Whether the contact-lens form makes a new record or changes one.
enum class ContactLensFormMode { add, edit };

// "ContactLensFormMode.add" or "ContactLensFormMode.edit".
inline QString toString(ContactLensFormMode mode) {
  return QStringLiteral("ContactLensFormMode.") +
         (mode == ContactLensFormMode::add ? QStringLiteral("add") : QStringLiteral("edit"));
}
