/*
 * Puts a label over the page's window, fits it to its text, centres it near the bottom edge and
 * deletes it when its time is up.
 */
#include "features/auth/sign_in_toast.h"

#include <QTimer>

#include "features/auth/terms_fonts.h"

namespace {

constexpr int kBottomMargin = 28;
constexpr int kSideMargin = 24;

}  // namespace

SignInToast* SignInToast::present(QWidget* page, const QString& text) {
  QWidget* window = page->window();
  auto* toast = new SignInToast(text, window);
  // One line where the window has room; a word-wrapped label would otherwise ask for
  // its narrowest shape.
  const QMargins margins = toast->contentsMargins();
  // With side margins of 20 each, a text 300 wide asks for 341. A window 300 wide allows only 252,
  // so the text wraps and heightForWidth() gives the taller shape.
  const int oneLine = toast->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 1;
  const int width = qMin(oneLine, window->width() - 2 * kSideMargin);
  toast->resize(width, toast->heightForWidth(width));
  toast->move((window->width() - toast->width()) / 2, window->height() - toast->height() - kBottomMargin);
  toast->raise();
  toast->show();
  // The toast is the timer's context, so nothing fires if the window has already destroyed it.
  QTimer::singleShot(kShownMilliseconds, toast, &QObject::deleteLater);
  return toast;
}

SignInToast::SignInToast(const QString& text, QWidget* window) : QLabel(text, window) {
  setObjectName(QStringLiteral("signInToast"));
  setWordWrap(true);
  setAlignment(Qt::AlignCenter);
  setFont(TermsFonts::text(11));
  setContentsMargins(20, 12, 20, 12);
  setStyleSheet(QStringLiteral("#signInToast { background: #1E293B; color: white; border-radius: 10px; }"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}
