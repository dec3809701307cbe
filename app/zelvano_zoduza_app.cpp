#include "zelvano_zoduza_app.h"

#include <QVBoxLayout>

#include "core/navigator.h"
#include "core/navigator_key.h"
#include "features/auth/auth_wrapper.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/sign_in_screen.h"
#include "features/auth/sign_up_screen.h"
#include "platform/settings_store.h"
#include "screens/home/home_screen.h"
#include "utils/global_zoom_wrapper.h"

ZelvanoZoduzaApp::ZelvanoZoduzaApp(ApiService& api, plugins::FirebaseAuth& auth, plugins::Firestore& firestore,
                                   QWidget* parent)
    : QWidget(parent),
      api_(api),
      auth_(auth),
      firestore_(firestore),
      credentials_(std::make_unique<SessionCredentials>(auth, vault_)) {
  setWindowTitle(QString::fromLatin1(kTitle));
  const SessionServices services = sessionServices();
  Navigator::RouteTable routes{
      {QStringLiteral("/"), [services] { return new AuthWrapper(services); }},
      {QStringLiteral("/sign-in"),
       [services] { return new SignInScreen([services] { return services.makeSignInFlow(); }); }},
      {QStringLiteral("/sign-up"), [] { return new SignUpScreen(); }},
      {QStringLiteral("/home"), [] { return new HomeScreen(); }},
  };
  navigator_ = new Navigator(new AuthWrapper(services), std::move(routes));
  navigatorKey.attach(navigator_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new GlobalZoomWrapper(navigator_, SettingsStore::instance(), this));
}

// The pages go first: they use the currency and the credentials, which are members and
// would otherwise be destroyed before the widget's children.
ZelvanoZoduzaApp::~ZelvanoZoduzaApp() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

SessionServices ZelvanoZoduzaApp::sessionServices() {
  return SessionServices{api_, auth_, firestore_, currency_, *credentials_};
}
