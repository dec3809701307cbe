/*
 * Asks an X11 window manager for a dark or light title bar by setting a property on the native
 * window. Without a preference or an X11 connection the window is left alone.
 */
#include "title_bar_theme.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  // The 0 lets the server create the atom if it does not exist yet.
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) {
    return XCB_ATOM_NONE;
  }
  const xcb_atom_t atom = reply->atom;
  // The caller owns an xcb reply, so it is freed once the atom is copied out.
  free(reply);
  return atom;
}

}  // namespace

void applyTitleBarTheme(QWidget* window, std::optional<bool> dark) {
  if (!dark) {
    return;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t variant = internAtom(connection, "_GTK_THEME_VARIANT");
  const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
  if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
    return;
  }
  const char* value = *dark ? "dark" : "light";
  // Format 8 counts bytes: 4 for "dark", 5 for "light", without the closing null.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), variant, utf8,
                      8, static_cast<uint32_t>(strlen(value)), value);
  // xcb buffers requests; the flush sends this one now.
  xcb_flush(connection);
}
