/*
 * Puts together a step from a badge and a framed card that holds two wrapping labels. The members
 * point to child widgets, which Qt deletes with their parents.
 */
#include "screens/tools/instructions/help_step_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/tools/instructions/help_step_badge.h"
#include "screens/tools/instructions/help_text.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"

HelpStepCard::HelpStepCard(int number, const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent), badge_(new HelpStepBadge(number, this)) {
  auto* card = new DecoratedFrame({.fill = QColor::fromRgba(ui::colors::surface),
                                   .border = QColor::fromRgba(ui::colors::fieldBorder),
                                   .radius = 14},
                                  this);
  title_ = HelpText::wrapped(title, "panelTitle", "ink", card);
  description_ = HelpText::wrapped(description, "body", "muted", card);
  auto* texts = new QVBoxLayout(card);
  texts->setContentsMargins(18, 14, 18, 16);
  texts->setSpacing(6);
  texts->addWidget(title_);
  texts->addWidget(description_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  // A long description makes the card taller; aligned to the top, the badge stays level with the
  // title instead of moving to the middle.
  row->addWidget(badge_, 0, Qt::AlignTop);
  // The card takes the remaining width, which decides where its texts wrap.
  row->addWidget(card, 1);
}
