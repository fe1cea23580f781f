/*
 * Answers true on builds without XCB and when the application has no X11 connection. Otherwise it
 * answers whether any screen's _NET_WM_CM_Sn selection has an owner.
 */
#include "desktopcomposition.h"

#include <QGuiApplication>

#if defined(HEATFUEL_HAVE_XCB) && QT_CONFIG(xcb)
#include <QByteArray>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>
#endif

bool desktopComposesWindows()
{
#if defined(HEATFUEL_HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // No X11 connection means another platform or no application yet, and both count as composing.
    if (!connection)
        return true;
    // Every screen's selection is asked for at once, so the answer costs two round trips.
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    // All atom requests go out before any reply is read, and owner requests likewise, so the waits
    // overlap.
    std::vector<xcb_intern_atom_cookie_t> names;
    for (int screen = 0; screen < screens; ++screen) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        names.push_back(xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()));
    }
    std::vector<xcb_get_selection_owner_cookie_t> owners;
    for (const xcb_intern_atom_cookie_t &cookie : names) {
        // A screen whose atom could not be interned is skipped, not taken as lacking a compositor.
        if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            owners.push_back(xcb_get_selection_owner(connection, reply->atom));
            std::free(reply);
        }
    }
    bool composes = false;
    for (const xcb_get_selection_owner_cookie_t &cookie : owners) {
        if (xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(connection, cookie, nullptr)) {
            // The loop keeps reading every reply after an owner is found, so each reply is fetched
            // and freed.
            composes = composes || reply->owner != XCB_NONE;
            std::free(reply);
        }
    }
    return composes;
#else
    return true;
#endif
}
