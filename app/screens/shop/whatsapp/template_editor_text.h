#pragma once

#include <QString>
#include <QStringList>

// The template editor's rules, apart from its widgets: where a placeholder chip puts its
// text and what the live preview shows.
namespace template_editor {

// In the order the chips show them.
const QStringList& placeholders();

struct Edit {
  QString text;
  int cursor = 0;
};
// Replaces the selection [start, end) with the placeholder, or appends it when the field
// has no selection (`start` < 0); the cursor lands right after it.
Edit insertPlaceholder(const QString& text, int start, int end, const QString& placeholder);

// The template filled with the preview's sample order; empty when the result is.
QString preview(const QString& text);

}  // namespace template_editor
