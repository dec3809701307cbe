/*
 * Builds a collapsible section: a checkable header button with icon, title and chevron above a
 * body that shows while the header is checked. The header's checked state is the record of being
 * expanded, and setExpanded() brings the body and the chevron in line with it, whether a click or
 * a caller changed it. setTexts() keeps the plain body text beside the HTML made from it.
 */
#include "features/auth/terms_section_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/icon_label.h"
#include "ui/row_button.h"

namespace {

// The header's labels leave its clicks to the header.
template <typename Label>
Label* transparent(Label* label) {
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

// A label's line height is only adjustable through rich text. The direction is set
// rather than guessed: a text that starts with a Latin name would read left to right.
QString TermsSectionTile::paragraphHtml(const QString& text, Qt::LayoutDirection direction) {
  // Escaping comes before the line breaks are put in; the other way round, the break tags would be
  // escaped too and appear as text.
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  // Both values go into one arg() call, which fills them in a single pass, so a "%1" inside the
  // text itself isn't taken for a placeholder.
  return QStringLiteral("<div dir=\"%1\" style=\"line-height:150%;\">%2</div>")
      .arg(direction == Qt::RightToLeft ? QLatin1String("rtl") : QLatin1String("ltr"), html);
}

// Members are initialised in the order the class declares them, so header_ has to be declared
// before title_ and chevron_, and bodyHolder_ before body_, because they are passed on as parents
// here.
TermsSectionTile::TermsSectionTile(ui::Icon icon, QWidget* parent)
    : QWidget(parent),
      header_(new RowButton(this)),
      title_(transparent(new QLabel(header_))),
      chevron_(transparent(new IconLabel(ui::Icon::ChevronDown, "small", "brandDeep", header_))),
      bodyHolder_(new QWidget(this)),
      body_(new QLabel(bodyHolder_)) {
  header_->setObjectName(QStringLiteral("termsTileHeader"));
  header_->setCheckable(true);
  header_->setProperty("kind", QStringLiteral("tileHeader"));

  auto* iconLabel = transparent(new IconLabel(icon, "large", "brandDeep", header_));
  title_->setProperty("role", QStringLiteral("subheading"));
  title_->setProperty("tone", QStringLiteral("brandDeep"));
  title_->setWordWrap(true);

  auto* headerLayout = new QHBoxLayout(header_);
  headerLayout->setContentsMargins(10, 12, 10, 12);
  headerLayout->setSpacing(12);
  headerLayout->addWidget(iconLabel);
  headerLayout->addWidget(title_, 1);
  headerLayout->addWidget(chevron_);

  body_->setProperty("role", QStringLiteral("body"));
  body_->setProperty("tone", QStringLiteral("text"));
  body_->setObjectName(QStringLiteral("termsTileBody"));
  body_->setTextFormat(Qt::RichText);
  body_->setWordWrap(true);
  // Indented under the title; layout margins follow the reading direction.
  auto* bodyLayout = new QHBoxLayout(bodyHolder_);
  bodyLayout->setContentsMargins(46, 0, 12, 14);
  bodyLayout->addWidget(body_);
  // Hidden to match the header, which starts unchecked; setExpanded() keeps the two in step from
  // then on.
  bodyHolder_->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(bodyHolder_);

  connect(header_, &QPushButton::toggled, this, &TermsSectionTile::setExpanded);
  showChevron();
}

void TermsSectionTile::setTexts(const QString& title, const QString& body) {
  title_->setText(title);
  bodyText_ = body.trimmed();
  // The direction is read at this moment and written into the HTML, so it has to be settled before
  // the texts are set.
  body_->setText(paragraphHtml(bodyText_, layoutDirection()));
}

bool TermsSectionTile::isExpanded() const { return header_->isChecked(); }

void TermsSectionTile::setExpanded(bool expanded) {
  // On a change, setChecked() emits toggled, which calls this method again through the
  // constructor's connection. The inner call finds the state already set and emits nothing, so the
  // recursion ends there. After a click the header is already switched and this line does nothing.
  header_->setChecked(expanded);
  bodyHolder_->setVisible(expanded);
  showChevron();
}

QString TermsSectionTile::title() const { return title_->text(); }

QString TermsSectionTile::body() const { return bodyText_; }

void TermsSectionTile::showChevron() {
  chevron_->setIcon(isExpanded() ? ui::Icon::ChevronUp : ui::Icon::ChevronDown);
}
