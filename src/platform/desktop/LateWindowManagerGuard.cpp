#include "platform/desktop/LateWindowManagerGuard.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace quarda::platform::desktop {

namespace {

// A manager sets a burst of root properties as it starts; the windows are looked at once the
// burst has been quiet this long, and again while one is still lost, up to kLatest after the
// manager came.
constexpr std::chrono::milliseconds kQuiet{300};
constexpr std::chrono::milliseconds kLatest{5000};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, std::size_t length)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(length), name),
                              nullptr));
    if (!reply) return XCB_ATOM_NONE;
    return reply->atom;
}

// A window the manager should have shown: a normal window or dialog, not a menu or tip that
// bypasses the manager anyway, and one the program shows and has not minimised.
bool meantToBeShown(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
    const QWindow* window = widget->windowHandle();
    return widget->isVisible() && !widget->isMinimized() && window != nullptr && window->handle() != nullptr;
}

}  // namespace

LateWindowManagerGuard::LateWindowManagerGuard()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 ? x11->connection() : nullptr;
    if (connection_ == nullptr) return;
    static constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    managerCheck_ = internAtom(connection_, kCheck, sizeof kCheck - 1);
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (managerCheck_ == XCB_ATOM_NONE || screen == nullptr) {
        connection_ = nullptr;
        return;
    }
    root_ = screen->root;
    // The root's property changes tell of a manager coming; added to what Qt already asks for,
    // since setting the mask replaces this connection's whole mask.
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);

    settle_.setSingleShot(true);
    settle_.setInterval(kQuiet);
    QObject::connect(&settle_, &QTimer::timeout, [this] { mapLostWindows(); });
    QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
}

LateWindowManagerGuard::~LateWindowManagerGuard()
{
    if (connection_ != nullptr && QAbstractEventDispatcher::instance() != nullptr)
        QAbstractEventDispatcher::instance()->removeNativeEventFilter(this);
}

bool LateWindowManagerGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window != root_) return false;
    if (property->atom == managerCheck_ && property->state == XCB_PROPERTY_NEW_VALUE) {
        sinceArrival_.start();
        settle_.start();
    } else if (settle_.isActive() && sinceArrival_.elapsed() < kLatest.count()) {
        settle_.start();  // still starting
    }
    return false;  // Qt sees every event as before
}

void LateWindowManagerGuard::mapLostWindows()
{
    bool mapped = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!meantToBeShown(widget)) continue;
        const auto window = static_cast<xcb_window_t>(widget->windowHandle()->winId());
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!attributes || attributes->override_redirect || attributes->map_state != XCB_MAP_STATE_UNMAPPED) continue;
        // A manager that has the window already takes this as a request to show it, which it is.
        xcb_map_window(connection_, window);
        mapped = true;
    }
    xcb_flush(connection_);
    // A manager slow to start may drop this request too: looked at again until it took them.
    if (mapped && sinceArrival_.elapsed() < kLatest.count()) settle_.start();
}

}  // namespace quarda::platform::desktop
