/*
 * Answers whether translucent windows are composed. Only the xcb platform needs a question to the
 * X server, and only in builds with ZZ_HAS_XCB; otherwise the answer is yes. The server is asked
 * afresh on each call.
 */
#include "ui/compositing.h"

#include <QGuiApplication>

#ifdef ZZ_HAS_XCB
#include <QByteArray>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
#endif

namespace {

#ifdef ZZ_HAS_XCB
// An X11 compositing manager owns the selection "_NET_WM_CM_S<screen>".
bool x11CompositorRuns() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) {
    return false;
  }
  const QByteArray display = qgetenv("DISPLAY");
  const qsizetype dot = display.lastIndexOf('.');
  // The screen number follows a dot after the last colon: ":0.1" gives 1, while ":0" and
  // "my.host:0" give 0.
  const int screen = dot > display.lastIndexOf(':') ? display.mid(dot + 1).toInt() : 0;
  const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
  const xcb_intern_atom_cookie_t atomCookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
  // xcb hands out replies that the caller must release with free(); a failed request yields null,
  // which counts as no compositor.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
  if (!atom) {
    return false;
  }
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &std::free);
  return owner && owner->owner != XCB_NONE;
}
#endif

}  // namespace

bool Compositing::isActive() {
#ifdef ZZ_HAS_XCB
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    return x11CompositorRuns();
  }
#endif
  // Wayland, Windows and macOS always compose; the offscreen platform keeps the alpha.
  return true;
}
