#pragma once
// A window manager that starts just after the program can lose the map request of a window
// shown meanwhile (openbox drops one that comes in while it is still starting): the window
// then exists but is never shown, and no one can reach the program. This watches the X
// display for a manager taking over and, once it has settled, maps again every shown
// top-level window of the program that is still unmapped. Elsewhere than on X it does nothing.
#include <cstdint>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QTimer>

struct xcb_connection_t;

namespace quarda::platform::desktop {

class LateWindowManagerGuard : public QAbstractNativeEventFilter {
public:
    LateWindowManagerGuard();
    ~LateWindowManagerGuard() override;
    LateWindowManagerGuard(const LateWindowManagerGuard&) = delete;
    LateWindowManagerGuard& operator=(const LateWindowManagerGuard&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void mapLostWindows();

    xcb_connection_t* connection_ = nullptr;  // null off X
    std::uint32_t root_ = 0;
    std::uint32_t managerCheck_ = 0;  // the atom _NET_SUPPORTING_WM_CHECK
    QTimer settle_;
    QElapsedTimer sinceArrival_;
};

}  // namespace quarda::platform::desktop
