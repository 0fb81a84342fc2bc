/*
 * Reads and changes a top-level widget's X11 window-manager state over the xcb connection that Qt
 * opened. ManagerFillOf reads the window's _NET_WM_STATE atoms through Held and sorts them into a
 * ManagerFill. RemoveMaximise sends a client message to the root window asking the manager to drop
 * both maximised states. FollowNativeSize installs a filter on the native window that resends a
 * resize whenever a move or expose shows the widget's size differs. Every call interns its atoms
 * anew through X11Atom, each a round trip to the server.
 */
#include "windowsystem/x11states.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace tyvarel {
namespace {

class NativeSizeFollower : public QObject {
public:
    // Parenting the filter to the widget deletes it together with the widget.
    explicit NativeSizeFollower(QWidget* widget) : QObject(widget), widget_(widget) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast holds because FollowNativeSize installs this filter only on a QWindow.
        auto* native = static_cast<QWindow*>(watched);
        if ((event->type() == QEvent::Move || event->type() == QEvent::Expose) &&
            widget_->size() != native->size()) {
            // The widget's window takes its size from the native window on
            // a resize event, and hands that event on to the widget.
            QResizeEvent resize(native->size(), widget_->size());
            QCoreApplication::sendEvent(native, &resize);
        }
        // Returning false lets the move or expose still reach the window as usual.
        return false;
    }

private:
    QWidget* widget_;
};

struct HeldStates {
    bool vert = false;
    bool horz = false;
    bool fullScreen = false;
};

// Asks for at most 64 32-bit units, so at most 64 state atoms are checked; a failed request leaves
// every flag false.
HeldStates Held(xcb_connection_t* c, xcb_window_t w) {
    HeldStates held;
    const xcb_atom_t vert = X11Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = X11Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t fullScreen = X11Atom(c, "_NET_WM_STATE_FULLSCREEN");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, X11Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply == nullptr) return held;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes, so for example 12 bytes gives 3 atoms.
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        held.vert = held.vert || atoms[i] == vert;
        held.horz = held.horz || atoms[i] == horz;
        held.fullScreen = held.fullScreen || atoms[i] == fullScreen;
    }
    std::free(reply);
    return held;
}

}  // namespace

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::uint32_t X11Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

void FollowNativeSize(QWidget* window) {
    if (QWindow* native = window->windowHandle())
        native->installEventFilter(new NativeSizeFollower(window));
}

ManagerFill ManagerFillOf(QWidget* window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr || !window->isWindow()) return ManagerFill::kUnknown;
    const HeldStates held = Held(c, static_cast<xcb_window_t>(window->winId()));
    // Full screen, or both maximised directions, counts as whole; vertical alone gives
    // kOneDirection, neither gives kNone.
    if (held.fullScreen || (held.vert && held.horz)) return ManagerFill::kWhole;
    return held.vert || held.horz ? ManagerFill::kOneDirection : ManagerFill::kNone;
}

void RemoveMaximise(QWidget* window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr || !window->isWindow()) return;
    // A client message to the root window: "remove" (0) both states, asked
    // by an application (1).
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = X11Atom(c, "_NET_WM_STATE");
    message.data.data32[0] = 0;
    message.data.data32[1] = X11Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = X11Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 1;
    // The message goes to the root of the first screen in the connection setup.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The substructure masks deliver the message to the client that selected redirect on the root,
    // which is the window manager.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Flushing sends the request now instead of at Qt's next flush.
    xcb_flush(c);
}

}  // namespace tyvarel
