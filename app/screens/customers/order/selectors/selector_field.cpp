/*
 * Builds the search entry and the floating panel under it, which holds a spinner, an empty text
 * and a list of rows. Typing, Enter, clearing and picking leave as signals. The picker answers by
 * filling rows() and then calling showList(), which reads the row count, so that order matters.
 * Focus, a press or an edit in the entry opens the panel; setText() and a pick close it.
 * SuggestionKeys walks the rows through the SuggestionList methods, while the keyboard stays with
 * the entry.
 */
#include "screens/customers/order/selectors/selector_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/customers/order/selectors/picker_list_model.h"
#include "screens/customers/order/selectors/picker_row_delegate.h"
#include "screens/customers/order/selectors/suggestion_keys.h"
#include "ui/busy_spinner.h"
#include "ui/decorated_field.h"
#include "ui/icons.h"
#include "ui/look.h"

namespace {

constexpr int kListHeight = 300;

}  // namespace

SelectorField::SelectorField(FieldDecoration decoration, Texts texts, QWidget* parent)
    : QWidget(parent),
      input_(new QLineEdit),
      clear_(new QPushButton(ui::icon(ui::Icon::Times, ui::colors::muted), QString())),
      rows_(new PickerListModel(this)),
      list_(new QListView),
      empty_(new QLabel(texts.emptyText)),
      spinner_(new BusySpinner(60, 22)) {
  clear_->setProperty("kind", QStringLiteral("fieldIcon"));
  clear_->setToolTip(texts.clearTooltip);
  clear_->setCursor(Qt::PointingHandCursor);
  // Pressing the button leaves the focus in the entry, so typing can go on at once.
  clear_->setFocusPolicy(Qt::NoFocus);
  clear_->hide();
  decoration.suffix = clear_;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* field = new DecoratedField(input_, std::move(decoration));
  layout->addWidget(field);

  list_->setModel(rows_);
  list_->setItemDelegate(new PickerRowDelegate(list_));
  // All rows share the delegate's one height, so the view need not measure each of them.
  list_->setUniformItemSizes(true);
  // The list must not take the focus: the arrow keys and Enter are caught in the entry.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setMouseTracking(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  empty_->setWordWrap(true);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setProperty("tone", QStringLiteral("muted"));
  empty_->setContentsMargins(12, 14, 12, 14);
  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(spinner_);
  stack->addWidget(empty_);
  stack->addWidget(list_);
  // The whole decorated field is the anchor, so its clear button counts as inside the field.
  dropdown_ = new FloatingDropdown(field, content, 0, kListHeight);

  // textEdited comes from the user's changes only, so setText() neither reports an edit nor opens
  // the list.
  connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) {
    emit edited(text);
    openList();
  });
  connect(input_, &QLineEdit::returnPressed, this, &SelectorField::entered);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { pickSuggestion(index.row()); });
  connect(clear_, &QPushButton::clicked, this, &SelectorField::cleared);
  input_->installEventFilter(this);
  // Qt runs the filter installed last first, so this one sees keys before the field's own. An
  // Enter it uses to pick a row does not reach the entry, and entered() stays silent.
  new SuggestionKeys(input_, this, dropdown_);
}

void SelectorField::setText(const QString& text) {
  dropdown_->close();  // a choice was made, or the field cleared
  if (input_->text() != text) {
    input_->setText(text);
    // From its beginning, the brand, in either reading direction.
    input_->setCursorPosition(0);
  }
}

void SelectorField::showList(bool loading, bool clearShown) {
  clear_->setVisible(clearShown);
  const int count = rows_->rowCount();
  // Just one of the three shows: while loading, the spinner hides even rows already there.
  spinner_->setVisible(loading);
  empty_->setVisible(!loading && count == 0);
  list_->setVisible(!loading && count > 0);
  if (count > 0) {
    // Worked out, not asked of the view: a view not yet shown knows no row's height.
    const int rowHeight = PickerRowDelegate::rowHeight(list_);
    // With rows 52 high at scale 1, three rows take 3 * 52 + 2 = 158, while twenty would take 1042
    // and are held to 296, where the list scrolls.
    const int most = static_cast<int>(kListHeight * Look::scaleOf(this)) - 4;
    list_->setFixedHeight(std::min(count * rowHeight + 2, most));
  }
  if (dropdown_->isOpen()) {
    dropdown_->place();
  }
}

void SelectorField::openList() { dropdown_->open(); }

// Asks whether the list would show if the panel were open, so a closed panel still reports its
// rows and Down can open it. While loading or empty the count is 0.
int SelectorField::suggestionCount() const { return list_->isVisibleTo(dropdown_) ? rows_->rowCount() : 0; }

int SelectorField::currentSuggestion() const {
  const QModelIndex current = list_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void SelectorField::setCurrentSuggestion(int row) {
  if (row < 0) {
    list_->setCurrentIndex(QModelIndex());
    // The delegate paints the highlight from the selection, so dropping the current index is not
    // enough.
    list_->clearSelection();
    return;
  }
  const QModelIndex index = rows_->index(row);
  list_->setCurrentIndex(index);
  list_->scrollTo(index);
}

void SelectorField::pickSuggestion(int row) {
  dropdown_->close();
  emit picked(row);
}

bool SelectorField::eventFilter(QObject* watched, QEvent* event) {
  // The press is needed besides the focus: an entry that already has the focus gets no FocusIn,
  // and a click must still reopen a closed list. The event is only observed and goes on to the
  // entry.
  if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
    openList();
  }
  return QWidget::eventFilter(watched, event);
}
