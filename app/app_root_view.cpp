#include "app_root_view.h"

#include <QVBoxLayout>

#include "composition_root.h"
#include "l10n/localizer.h"
#include "screens/home/logout_flow.h"
#include "ui/message_dialog.h"

AppRootView::AppRootView(QWidget* parent) : AppRootView(nullptr, parent) {}

AppRootView::AppRootView(std::unique_ptr<CompositionRoot> composition, QWidget* parent)
    : QWidget(parent), composition_(std::move(composition)) {
  setObjectName(QStringLiteral("appRootView"));
  setProperty("engineFirstFrameDeferred", true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (composition_) {
    connect(&composition_->sessionExpiry(), &SessionExpiry::expired, this, &AppRootView::tellSessionExpired);
  }
}

// The application goes first: its pages use what the composition root owns.
AppRootView::~AppRootView() { delete application_; }

void AppRootView::present(QWidget* application) {
  delete application_;
  application_ = application;
  layout()->addWidget(application);
  // Announced on the next turn of the event loop: the start-up may finish before the
  // engine has begun to listen.
  QMetaObject::invokeMethod(this, &AppRootView::firstFrameReady, Qt::QueuedConnection);
  // A refusal heard during the start-up, before there was a page to tell it over.
  if (composition_ && composition_->sessionExpiry().hasExpired()) {
    tellSessionExpired();
  }
}

void AppRootView::tellSessionExpired() {
  if (application_ == nullptr || sessionNotice_) {
    return;
  }
  auto* notice = new MessageDialog(ui::Icon::Lock, l10n::text("session_renewal_title"),
                                   l10n::text("session_renewal_message"), l10n::text("session_renewal_sign_in"),
                                   window());
  notice->setAttribute(Qt::WA_DeleteOnClose);
  // Closed any other way, the pages stay with what they hold; the user is not asked again.
  connect(notice, &QDialog::accepted, this, &AppRootView::renewSignIn);
  sessionNotice_ = notice;
  notice->open();
}

void AppRootView::renewSignIn() {
  // The same ending as a logout: the outbox stays, the sign-in page opens alone.
  const HomeServices home = composition_->home();
  LogoutFlow::start(home.auth, home.credentials);
}
