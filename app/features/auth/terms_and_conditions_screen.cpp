/*
 * Builds the terms page from a header bar and a scrolling column of three cards, then fills in the
 * translated texts. The section and notice texts come from TermsSections and are set once, while
 * their cards are built; retranslate() covers the bar title, the back arrow and the header card,
 * and runs again at each language change. The page doesn't close itself: the back button just
 * emits backRequested(), and whoever opened the page has to act on it.
 */
#include "features/auth/terms_and_conditions_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/auth/terms_section_tile.h"
#include "features/auth/terms_sections.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/card.h"
#include "ui/clear_scroll_area.h"
#include "ui/icon_label.h"
#include "ui/red_background.h"

namespace {

constexpr int kColumnMaxWidth = 820;

QLabel* wrappedLabel(QWidget* parent, const char* role, const char* tone) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setProperty("role", QString::fromLatin1(role));
  label->setProperty("tone", QString::fromLatin1(tone));
  return label;
}

}  // namespace

TermsAndConditionsScreen::TermsAndConditionsScreen(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("termsAndConditionsScreen"));

  auto* column = new QWidget;
  column->setMaximumWidth(kColumnMaxWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 24, 0, 32);
  columnLayout->setSpacing(20);
  columnLayout->addWidget(buildHeaderCard());
  columnLayout->addWidget(buildSectionsCard());
  columnLayout->addWidget(buildNoticeCard());
  columnLayout->addStretch();

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("termsContent"));
  auto* contentLayout = new QHBoxLayout(content);
  contentLayout->setContentsMargins(16, 0, 16, 0);
  // With the content 1032 wide, the margins leave 1000, the column stops at 820 and the layout
  // centres it with 90 on each side. Below that maximum the column fills the width between the
  // margins.
  contentLayout->addWidget(column);

  auto* scroll = new ClearScrollArea(content, this);
  scroll->setObjectName(QStringLiteral("termsScroll"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The bar sits beside the scroll area in the outer layout and not inside it, so the back button
  // stays in view while the terms scroll.
  layout->addWidget(buildHeaderBar());
  layout->addWidget(scroll, 1);

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &TermsAndConditionsScreen::retranslate);
  // This first fill has to come after the builders, because it dereferences the labels and the
  // back button that they create.
  retranslate();
}

void TermsAndConditionsScreen::paintEvent(QPaintEvent* /*event*/) { RedBackground::paint(*this); }

QWidget* TermsAndConditionsScreen::buildHeaderBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("termsHeaderBar"));
  bar->setProperty("kind", QStringLiteral("appBar"));
  backButton_ = new QToolButton(bar);
  backButton_->setObjectName(QStringLiteral("backButton"));
  backButton_->setProperty("kind", QStringLiteral("barIcon"));
  backButton_->setCursor(Qt::PointingHandCursor);
  // Signal to signal: the click is forwarded as it is, so the page needs no knowledge of the
  // navigator that shows it.
  connect(backButton_, &QToolButton::clicked, this, &TermsAndConditionsScreen::backRequested);

  barTitle_ = new QLabel(bar);
  barTitle_->setProperty("role", QStringLiteral("heading"));
  barTitle_->setProperty("tone", QStringLiteral("onBrand"));

  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(12, 10, 16, 10);
  layout->setSpacing(12);
  layout->addWidget(backButton_);
  layout->addWidget(barTitle_, 1);
  return bar;
}

QWidget* TermsAndConditionsScreen::buildHeaderCard() {
  auto* frame = new Card(this);
  auto* shield = new IconLabel(ui::Icon::Shield, "hero", "brandDeep", frame);
  productName_ = wrappedLabel(frame, "display", "brandDeep");
  subtitle_ = wrappedLabel(frame, "heading", "ink");
  versionLine_ = wrappedLabel(frame, "caption", "muted");
  for (QLabel* label : {productName_, subtitle_, versionLine_}) {
    label->setAlignment(Qt::AlignCenter);
  }

  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 28, 24, 24);
  layout->setSpacing(8);
  layout->addWidget(shield, 0, Qt::AlignHCenter);
  layout->addWidget(productName_);
  layout->addWidget(subtitle_);
  layout->addWidget(versionLine_);
  return frame;
}

QWidget* TermsAndConditionsScreen::buildSectionsCard() {
  auto* frame = new Card(this);
  // The terms are English in every language, so they read left to right.
  frame->setLayoutDirection(Qt::LeftToRight);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(0);
  for (const TermsSection& section : TermsSections::all()) {
    // An empty tiles_ marks the first section, so dividers go between the tiles and not above the
    // first one: fourteen sections get thirteen dividers.
    if (!tiles_.isEmpty()) {
      auto* divider = new QFrame(frame);
      divider->setProperty("kind", QStringLiteral("divider"));
      layout->addWidget(divider);
    }
    auto* tile = new TermsSectionTile(section.icon, frame);
    // setTexts() reads the tile's layout direction, which the tile inherits from the frame, so the
    // frame's direction has to be set before this loop runs.
    tile->setTexts(QString::fromUtf8(section.title), TermsSections::filled(QString::fromUtf8(section.body)));
    layout->addWidget(tile);
    tiles_.append(tile);
  }
  // first() needs a non-empty list, so TermsSections::all() has to give at least one section.
  // Going through setExpanded() keeps the header's checked state, the body and the chevron in
  // step.
  tiles_.first()->setExpanded(true);
  return frame;
}

QWidget* TermsAndConditionsScreen::buildNoticeCard() {
  auto* frame = new Card(this);
  frame->setLayoutDirection(Qt::LeftToRight);
  auto* heading = wrappedLabel(frame, "subheading", "brandDeep");
  heading->setText(QString::fromUtf8(TermsSections::kNoticeTitle));
  auto* body = wrappedLabel(frame, "body", "text");
  body->setTextFormat(Qt::RichText);
  // paragraphHtml() escapes its input, so the notice body has to be plain text; markup in it would
  // show up literally. The direction given here matches the one set on the frame.
  body->setText(TermsSectionTile::paragraphHtml(TermsSections::noticeBody(), Qt::LeftToRight));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(8);
  layout->addWidget(heading);
  layout->addWidget(body);
  return frame;
}

void TermsAndConditionsScreen::retranslate() {
  // The arrow points towards where the reader came from.
  backButton_->setText(
      ui::glyph(Localizer::instance().isRightToLeft() ? ui::Icon::ArrowRight : ui::Icon::ArrowLeft));
  barTitle_->setText(l10n::text("terms_and_policies"));
  productName_->setText(l10n::text("zelvano_zoduza"));
  subtitle_->setText(l10n::text("terms_policies_notices"));
  const QString version = l10n::leftToRight(QString::fromLatin1(TermsSections::kVersion));
  const QString date = l10n::leftToRight(QString::fromLatin1(TermsSections::kLastUpdated));
  // The line is joined from two separately translated parts around a bullet, so a language change
  // has to rebuild the whole of it.
  versionLine_->setText(l10n::text("version_x", QMap<QString, QString>{{QStringLiteral("version"), version}}) +
                        QStringLiteral("  •  ") +
                        l10n::text("last_updated_x", QMap<QString, QString>{{QStringLiteral("date"), date}}));
}
