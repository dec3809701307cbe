/*
 * Makes a wrapping label and tags it with the two properties before it is shown, so the style
 * sheet's property selectors match when it is first styled.
 */
#include "screens/tools/instructions/help_text.h"

#include <QLabel>

QLabel* HelpText::wrapped(const QString& text, const char* role, const char* tone, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setProperty("role", QLatin1String(role));
  label->setProperty("tone", QLatin1String(tone));
  return label;
}
