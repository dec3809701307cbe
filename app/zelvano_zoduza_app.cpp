#include "zelvano_zoduza_app.h"

#include <QVBoxLayout>

#include "composition_root.h"
#include "core/navigator.h"
#include "core/navigator_key.h"
#include "features/auth/auth_wrapper.h"
#include "features/auth/sign_in_screen.h"
#include "features/auth/sign_up_screen.h"
#include "platform/settings_store.h"
#include "screens/home/home_screen.h"
#include "utils/global_zoom_wrapper.h"

ZelvanoZoduzaApp::ZelvanoZoduzaApp(CompositionRoot& root, QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString::fromLatin1(kTitle));
  const AuthServices services = root.auth();
  SessionState* session = &root.session();
  Navigator::RouteTable routes{
      {QStringLiteral("/"), [services] { return new AuthWrapper(services); }},
      {QStringLiteral("/sign-in"),
       [services] {
         return new SignInScreen({[services] { return services.makeSignInFlow(); },
                                  [services] { return services.makePasswordResetFlow(); }},
                                 services.urlLauncher);
       }},
      {QStringLiteral("/sign-up"),
       [services] { return new SignUpScreen([services] { return services.makeSignUpFlow(); }); }},
      {QStringLiteral("/home"), [session] { return new HomeScreen(session->shopName(), session->role()); }},
  };
  navigator_ = new Navigator(new AuthWrapper(services), std::move(routes));
  navigatorKey.attach(navigator_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new GlobalZoomWrapper(navigator_, SettingsStore::instance(), this));
}
