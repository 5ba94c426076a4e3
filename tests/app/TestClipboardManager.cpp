// A clipboard manager for the tests, as the freedesktop clipboard-manager protocol describes one:
// it owns the CLIPBOARD_MANAGER selection; asked to SAVE_TARGETS by a program that is about to
// end, it copies that program's clipboard text and then serves it as the clipboard's owner.
// Prints "ready" once it owns the selection; ends on SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection = nullptr;
xcb_window_t window = 0;
volatile std::sig_atomic_t stop = 0;

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr);
    const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The text of the clipboard's owner, by the ordinary conversion.
bool fetchClipboard(xcb_atom_t clipboard, xcb_atom_t utf8, xcb_atom_t into, std::string& text)
{
    xcb_convert_selection(connection, window, clipboard, utf8, into, XCB_CURRENT_TIME);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool done = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        const bool ok = done && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_ATOM_NONE;
        std::free(event);
        if (!done) continue;
        if (!ok) return false;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection, xcb_get_property(connection, 1, window, into, XCB_ATOM_ANY, 0, 1 << 24),
                                   nullptr);
        if (reply == nullptr) return false;
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        return true;
    }
    return false;
}

}  // namespace

int main()
{
    std::signal(SIGTERM, [](int) { stop = 1; });
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t manager = atom("CLIPBOARD_MANAGER"), saveTargets = atom("SAVE_TARGETS"),
                     clipboard = atom("CLIPBOARD"), utf8 = atom("UTF8_STRING"), targets = atom("TARGETS"),
                     saved = atom("QUARDA_TEST_SAVED");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string text;
    bool serving = false;
    while (!stop) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection)) return 0;
            struct timespec pause {
                0, 10'000'000
            };
            nanosleep(&pause, nullptr);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
            if (request.selection == manager && request.target == saveTargets) {
                if (fetchClipboard(clipboard, utf8, saved, text)) {
                    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
                    serving = true;
                    std::printf("saved\n");
                    std::fflush(stdout);
                }
                notify(request, serving ? property : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
            } else if (request.selection == clipboard && serving && request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                    3, offered);
                notify(request, property);
            } else if (request.selection == clipboard && serving &&
                       (request.target == utf8 || request.target == XCB_ATOM_STRING)) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                    std::uint32_t(text.size()), text.data());
                notify(request, property);
            } else {
                notify(request, XCB_ATOM_NONE);
            }
        } else if ((event->response_type & 0x7f) == XCB_SELECTION_CLEAR) {
            if (reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == clipboard) serving = false;
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
