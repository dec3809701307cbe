/*
 * Lays out a centred, translated title with an optional back button above it. The title is
 * translated once, at construction, so a new language shows only when the page is built anew.
 */
#include "screens/home/placeholder_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "ui/icons.h"

PlaceholderPage::PlaceholderPage(const QString& titleKey, Back back, QWidget* parent)
    : QWidget(parent), titleKey_(titleKey) {
  setProperty("kind", QStringLiteral("canvas"));
  setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  if (back == Back::ToPreviousPage) {
    auto* button = new QPushButton(ui::icon(ui::Icon::ArrowLeft), QString(), this);
    button->setObjectName(QStringLiteral("placeholderBack"));
    button->setProperty("kind", QStringLiteral("ghost"));
    connect(button, &QPushButton::clicked, this, [this] {
      // The navigator is looked up at the click, because the page has not been placed under one
      // while it is being constructed; without one the click does nothing.
      if (Navigator* navigator = Navigator::of(this)) {
        navigator->pop();
      }
    });
    layout->addWidget(button, 0, Qt::AlignLeading);
  }
  auto* title = new QLabel(Localizer::instance().text(titleKey), this);
  title->setObjectName(QStringLiteral("placeholderTitle"));
  title->setProperty("role", QStringLiteral("title"));
  title->setProperty("tone", QStringLiteral("heading"));
  title->setAlignment(Qt::AlignCenter);
  // Equal stretches above and below keep the title in the middle of the remaining height.
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addStretch(1);
}
