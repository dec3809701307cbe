/*
 * Builds the whole guide from one list: the constructor copies the topics into topics_, the
 * sidebar makes a row for each, and the content side shows a page for the selected one. A click on
 * a row reaches selectTopic, which moves the highlight and swaps the page for a newly built one
 * instead of editing its labels. Row and topic share an index, so rows_ must be filled in the
 * order of topics_ before a selection can change. Texts are looked up while widgets are built, so
 * each label holds the wording of that moment.
 */
#include "screens/tools/instructions/help_center_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/tools/instructions/help_guide.h"
#include "screens/tools/instructions/help_sidebar_panel.h"
#include "screens/tools/instructions/help_step_card.h"
#include "screens/tools/instructions/help_text.h"
#include "screens/tools/instructions/help_topic_row.h"
#include "ui/band_frame.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/tints.h"

namespace {

constexpr int kSidebarWidth = 320;

// Resolves keys that arrive at run time from the guide's data; the screen's own fixed keys go
// through l10n::text instead.
QString translated(const QString& key) { return Localizer::instance().text(key); }

}  // namespace

HelpCenterScreen::HelpCenterScreen(QWidget* parent) : QWidget(parent), topics_(HelpGuide::topics()) {
  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  columns->addWidget(buildSidebar());
  content_ = new QVBoxLayout;
  // Room at both sides inside the step list too, so its scroll bar (on the reading
  // end's side) never touches a card; margins of equal sides need no mirroring.
  content_->setContentsMargins(20, 32, 20, 0);
  // at() throws on an empty list, so the guide must have at least one topic for index 0 to exist.
  topicPage_ = buildTopicPage(topics_.at(static_cast<size_t>(selectedIndex_)));
  content_->addWidget(topicPage_);
  // The stretch gives the content all the width that the fixed sidebar leaves.
  columns->addLayout(content_, 1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(buildTopBar());
  page->addLayout(columns, 1);
}

// An index outside the list is ignored. Choosing the shown topic again returns early, so its page
// is not rebuilt and keeps its scroll position.
void HelpCenterScreen::selectTopic(int index) {
  if (index == selectedIndex_ || index < 0 || index >= static_cast<int>(topics_.size())) {
    return;
  }
  // Must run while selectedIndex_ still names the old row; after the assignment below, the old
  // highlight could no longer be found.
  rows_.at(static_cast<size_t>(selectedIndex_))->setSelected(false);
  selectedIndex_ = index;
  rows_.at(static_cast<size_t>(index))->setSelected(true);
  QWidget* previous = topicPage_;
  topicPage_ = buildTopicPage(topics_.at(static_cast<size_t>(index)));
  // replaceWidget puts the new page in the old one's place and hands back the old layout item,
  // which the caller owns. That item does not own its widget, so the previous page needs a delete
  // of its own below.
  delete content_->replaceWidget(previous, topicPage_);
  delete previous;
}

void HelpCenterScreen::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(ui::colors::surface));
}

QWidget* HelpCenterScreen::buildTopBar() {
  auto* bar = new BandFrame({.stops = {QColor::fromRgba(ui::colors::surface)},
                             .bottomRule = QColor::fromRgba(ui::colors::hairline)},
                            this);
  auto* back = new KitButton(QString(),
                             {.content = QColor::fromRgba(ui::colors::ink),
                              .radius = 10,
                              .iconPixels = 18,
                              .minHeight = 40,
                              .mirrorIcon = true},
                             ui::Icon::ArrowLeft, bar);
  back->setAction([this] { emit backRequested(); });
  auto* title = new QLabel(l10n::text("help_center_title"), bar);
  title->setProperty("role", QStringLiteral("heading"));
  title->setProperty("tone", QStringLiteral("ink"));
  title->setAlignment(Qt::AlignCenter);

  // The title stands in the middle of the whole bar, whatever the arrow's width; the
  // arrow is laid over its start.
  auto* layout = new QGridLayout(bar);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addWidget(title, 0, 0);
  layout->addWidget(back, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
  return bar;
}

// Header and footer stay in place and only the topic list between them scrolls, because it alone
// has a stretch. To be called once: a second call would append another set of rows to rows_, while
// selectTopic would go on addressing the first set.
QWidget* HelpCenterScreen::buildSidebar() {
  auto* sidebar = new HelpSidebarPanel(this);
  sidebar->setFixedWidth(kSidebarWidth);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(8, 4, 8, 12);
  rows->setSpacing(0);
  for (int i = 0; i < static_cast<int>(topics_.size()); ++i) {
    rows->addWidget(buildSidebarItem(i));
  }
  // Takes up the spare height, so a short list keeps its rows together at the top.
  rows->addStretch();

  auto* layout = new QVBoxLayout(sidebar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildSidebarHeader());
  layout->addWidget(new ClearScrollArea(list, sidebar), 1);
  layout->addWidget(buildSidebarFooter());
  return sidebar;
}

QWidget* HelpCenterScreen::buildSidebarHeader() {
  auto* header = new QWidget;
  auto* tile = new IconTile(ui::Icon::Book,
                            {.side = 46,
                             .radius = 13,
                             .fill = QColor::fromRgba(ui::colors::ink),
                             .fillEnd = QColor::fromRgba(ui::colors::brand),
                             .glyph = QColor::fromRgba(ui::colors::onFill),
                             .glyphPixels = 22},
                            header);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(HelpText::wrapped(l10n::text("user_guide_title"), "subheading", "ink", header));
  texts->addWidget(HelpText::wrapped(l10n::text("user_guide_subtitle"), "note", "muted", header));

  auto* layout = new QHBoxLayout(header);
  layout->setContentsMargins(20, 22, 20, 16);
  layout->setSpacing(12);
  // Held at the top, so the tile stays beside the title when the subtitle wraps onto more lines.
  layout->addWidget(tile, 0, Qt::AlignTop);
  layout->addLayout(texts, 1);
  return header;
}

// Creates the row and records it in rows_. It has to be called with 0, 1, 2 and so on, since
// selectTopic finds a row by its topic's index. The row for selectedIndex_ is built in its
// selected look, so the guide opens without a fade.
HelpTopicRow* HelpCenterScreen::buildSidebarItem(int index) {
  const HelpTopic& topic = topics_.at(static_cast<size_t>(index));
  auto* row = new HelpTopicRow(topic.icon, translated(topic.titleKey), index == selectedIndex_);
  // The index is captured by value and stays right because topics_ is not changed after
  // construction.
  connect(row, &HelpTopicRow::clicked, this, [this, index] { selectTopic(index); });
  rows_.push_back(row);
  return row;
}

QWidget* HelpCenterScreen::buildSidebarFooter() {
  auto* footer = new QWidget;
  auto* rule = new QFrame(footer);
  rule->setProperty("kind", QStringLiteral("divider"));
  // A radius of 19, half of the side of 38, makes this tile a circle.
  auto* agent = new IconTile(ui::Icon::Headphones,
                             {.side = 38,
                              .radius = 19,
                              .fill = ui::withAlpha(ui::colors::brand, 10),
                              .glyph = QColor::fromRgba(ui::colors::brand),
                              .glyphPixels = 18},
                             footer);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(HelpText::wrapped(l10n::text("need_further_help"), "caption", "muted", footer));
  // Plain text to read out or dial by hand; the number keeps its order in any language.
  // It does not wrap, so it stands at the reading start like the line above it rather
  // than where its own left-to-right text would put it.
  auto* number = new QLabel(l10n::leftToRight(AppConfig::supportWhatsApp1()), footer);
  number->setProperty("role", QStringLiteral("label"));
  number->setProperty("tone", QStringLiteral("ink"));
  texts->addWidget(number);

  auto* line = new QHBoxLayout;
  line->setSpacing(12);
  line->addWidget(agent, 0, Qt::AlignVCenter);
  line->addLayout(texts, 1);
  auto* layout = new QVBoxLayout(footer);
  layout->setContentsMargins(20, 0, 20, 18);
  layout->setSpacing(14);
  layout->addWidget(rule);
  layout->addLayout(line);
  return footer;
}

// Only the step cards are inside the scroll area, so the topic's title and description stay in
// view while the steps move. Each page gets a new scroll area and therefore starts at its first
// step.
QWidget* HelpCenterScreen::buildTopicPage(const HelpTopic& topic) {
  auto* steps = new QWidget;
  auto* cards = new QVBoxLayout(steps);
  cards->setContentsMargins(16, 0, 16, 32);
  cards->setSpacing(14);
  int number = 0;
  for (const HelpStep& step : topic.steps) {
    // Incremented before use, so numbering starts at 1 for each topic: three steps are numbered 1,
    // 2 and 3.
    cards->addWidget(buildStepCard(++number, step));
  }
  // Without this stretch, a topic with few steps would have its cards spread over the height of
  // the view.
  cards->addStretch();

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(26);
  layout->addWidget(buildContentHeader(topic));
  layout->addWidget(new ClearScrollArea(steps, page), 1);
  return page;
}

QWidget* HelpCenterScreen::buildContentHeader(const HelpTopic& topic) {
  auto* header = new QWidget;
  auto* tile = new IconTile(topic.icon,
                            {.side = 68,
                             .radius = 18,
                             .fill = ui::withAlpha(ui::colors::brand, 10),
                             .glyph = QColor::fromRgba(ui::colors::brand),
                             .glyphPixels = 36},
                            header);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(HelpText::wrapped(translated(topic.titleKey), "title", "ink", header));
  texts->addWidget(HelpText::wrapped(translated(topic.descKey), "reading", "muted", header));
  // Keeps title and description at the top when together they are shorter than the tile beside
  // them.
  texts->addStretch();

  auto* layout = new QHBoxLayout(header);
  // The same side margins as the step list in buildTopicPage; change both together to keep the
  // header in line with the cards.
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(18);
  layout->addWidget(tile, 0, Qt::AlignTop);
  layout->addLayout(texts, 1);
  return header;
}

// The card is made without a parent; the layout in buildTopicPage gives it one.
QWidget* HelpCenterScreen::buildStepCard(int number, const HelpStep& step) {
  return new HelpStepCard(number, translated(step.titleKey), translated(step.descKey));
}
