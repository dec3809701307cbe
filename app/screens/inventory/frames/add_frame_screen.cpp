/*
 * Shows the frame form as a page with a header, for a new frame or an existing one. open pushes
 * the page on the navigator; the form's end or the back button leads to close, which reports and
 * then pops it.
 */
#include "screens/inventory/frames/add_frame_screen.h"

#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/frame_form.h"
#include "screens/inventory/stock_ui/stock_page_header.h"

AddFrameScreen::AddFrameScreen(FrameServices services, std::optional<FrameModel> frame, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("addFrameScreen"));
  const bool edit = frame.has_value();
  // Worked out before the frame is moved into the form below. Trimming drops the blank left when
  // brand or model number is empty.
  const QString subtitle = edit ? (frame->brand + QLatin1Char(' ') + frame->model_number).trimmed()
                                : l10n::text("frm_ui_form_subtitle");
  header_ = new StockPageHeader({.title = l10n::text(edit ? "edit_frame_details" : "add_frame_details"),
                                 .subtitle = subtitle,
                                 .icon = edit ? ui::Icon::Pencil : ui::Icon::Plus,
                                 .onBack = [this] { close(std::nullopt); }},
                                this);
  form_ = new FrameForm(std::move(services), std::move(frame), this);
  connect(form_, &FrameForm::finished, this, [this](bool saved) { close(saved); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(form_, 1);
}

void AddFrameScreen::open(QWidget* context, FrameServices services, std::optional<FrameModel> frame,
                          std::function<void()> onSaved) {
  Navigator* navigator = Navigator::of(context);
  if (!navigator) {
    return;
  }
  auto* page = new AddFrameScreen(std::move(services), std::move(frame));
  // onSaved runs only after a successful save, and an empty callback is skipped.
  connect(page, &AddFrameScreen::closedWith, navigator, [onSaved = std::move(onSaved)](bool saved) {
    if (saved && onSaved) {
      onSaved();
    }
  });
  navigator->push(page);
}

// Going back passes no value and so emits nothing. The signal comes before the pop, while the page
// is still on the navigator.
void AddFrameScreen::close(std::optional<bool> saved) {
  if (saved) {
    emit closedWith(*saved);
  }
  // Pops only when this page is on top, so that another page is not removed in its place.
  if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
    navigator->pop();
  }
}
