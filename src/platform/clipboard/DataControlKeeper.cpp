#include "platform/clipboard/DataControlKeeper.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include <wayland-client.h>

// The interface tables wayland-scanner makes from protocols/*.xml.
extern "C" {
extern const wl_interface ext_data_control_manager_v1_interface;
extern const wl_interface ext_data_control_device_v1_interface;
extern const wl_interface ext_data_control_source_v1_interface;
extern const wl_interface zwlr_data_control_manager_v1_interface;
extern const wl_interface zwlr_data_control_device_v1_interface;
extern const wl_interface zwlr_data_control_source_v1_interface;
}

namespace quarda::platform {

namespace {

// The two protocols are one protocol under two names: the same objects, requests and events
// in the same order, so one client serves both. The standard one is preferred.
struct Protocol {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
};
const Protocol kProtocols[] = {
    {&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
     &ext_data_control_source_v1_interface},
    {&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
     &zwlr_data_control_source_v1_interface},
};

// Opcodes, the same in both.
constexpr std::uint32_t kManagerCreateSource = 0, kManagerGetDevice = 1, kManagerDestroy = 2;
constexpr std::uint32_t kDeviceSetSelection = 0, kDeviceDestroy = 1;
constexpr std::uint32_t kSourceOffer = 0, kSourceDestroy = 1;
constexpr std::uint32_t kOfferDestroy = 1;

constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};
// The mark password managers set: clipboard managers that know it keep no copy in their history.
constexpr char kSecretType[] = "x-kde-passwordManagerHint";
constexpr char kSecretValue[] = "secret";

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 60'000));
}

// Writes all of data to a reader's pipe, giving up at the deadline: a reader that stops reading
// cannot hold the keeper beyond its time.
void writeTo(int fd, std::string_view data, Clock::time_point deadline)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd writable{fd, POLLOUT, 0};
            if (::poll(&writable, 1, millisecondsUntil(deadline)) == 1) continue;
        }
        return;
    }
}

class Session {
public:
    Session(std::string_view text, bool secret, Clock::time_point deadline)
            : text_(text), secret_(secret), deadline_(deadline)
    {}
    ~Session()
    {
        for (wl_proxy* offer : offers_)
            wl_proxy_marshal_flags(offer, kOfferDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        destroy(source_, kSourceDestroy);
        destroy(device_, kDeviceDestroy);
        destroy(manager_, kManagerDestroy);
        if (seat_ != nullptr) wl_proxy_destroy(seat_);
        if (registry_ != nullptr) wl_registry_destroy(registry_);
        if (display_ != nullptr) wl_display_disconnect(display_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    DataControlOutcome run(const std::function<void()>& ready)
    {
        display_ = wl_display_connect(nullptr);
        if (display_ == nullptr) return DataControlOutcome::Unavailable;
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &kRegistryListener, this);
        if (wl_display_roundtrip(display_) < 0) return DataControlOutcome::Unavailable;
        if (protocol_ == nullptr || seat_ == nullptr) return DataControlOutcome::Unavailable;

        manager_ = static_cast<wl_proxy*>(wl_registry_bind(registry_, managerName_, protocol_->manager, 1));
        device_ = wl_proxy_marshal_flags(manager_, kManagerGetDevice, protocol_->device, 1, 0, nullptr, seat_);
        wl_proxy_add_listener(device_, reinterpret_cast<void (**)(void)>(const_cast<DeviceListener*>(&kDeviceListener)),
                              this);
        source_ = wl_proxy_marshal_flags(manager_, kManagerCreateSource, protocol_->source, 1, 0, nullptr);
        wl_proxy_add_listener(source_, reinterpret_cast<void (**)(void)>(const_cast<SourceListener*>(&kSourceListener)),
                              this);
        // The mark first, as the program offers it (Clipboard.cpp).
        if (secret_) wl_proxy_marshal_flags(source_, kSourceOffer, nullptr, 1, 0, kSecretType);
        for (const char* type : kTextTypes) wl_proxy_marshal_flags(source_, kSourceOffer, nullptr, 1, 0, type);
        wl_proxy_marshal_flags(device_, kDeviceSetSelection, nullptr, 1, 0, source_);
        if (wl_display_roundtrip(display_) < 0 || cancelled_ || finished_) return DataControlOutcome::Failed;
        ready();

        while (!cancelled_ && !finished_ && Clock::now() < deadline_) {
            if (!waitForEvents()) return DataControlOutcome::Failed;
        }
        if (cancelled_) return DataControlOutcome::Replaced;
        if (finished_) return DataControlOutcome::Failed;
        // Still ours: secret text goes with us. Anything else goes too, as no one serves it
        // once this connection closes.
        if (secret_) {
            wl_proxy_marshal_flags(device_, kDeviceSetSelection, nullptr, 1, 0, nullptr);
            wl_display_roundtrip(display_);
        }
        return DataControlOutcome::TimeUp;
    }

private:
    // The listeners' layouts: one function per event, in protocol order.
    struct DeviceListener {
        void (*dataOffer)(void*, wl_proxy*, wl_proxy*);
        void (*selection)(void*, wl_proxy*, wl_proxy*);
        void (*finished)(void*, wl_proxy*);
        void (*primarySelection)(void*, wl_proxy*, wl_proxy*);
    };
    struct SourceListener {
        void (*send)(void*, wl_proxy*, const char*, std::int32_t);
        void (*cancelled)(void*, wl_proxy*);
    };

    static Session& of(void* data) { return *static_cast<Session*>(data); }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
    {
        Session& self = of(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && self.seat_ == nullptr) {
            self.seat_ = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
            return;
        }
        for (const Protocol& protocol : kProtocols) {
            if (std::strcmp(interface, protocol.manager->name) != 0) continue;
            // Earlier in the table is better.
            if (self.protocol_ == nullptr || &protocol < self.protocol_) {
                self.protocol_ = &protocol;
                self.managerName_ = name;
            }
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    // Offers of what others put on the clipboard (and the echo of ours) are never read; each is
    // let go once the next selection names another.
    static void dataOffer(void* data, wl_proxy*, wl_proxy* offer) { of(data).offers_.push_back(offer); }
    static void selection(void* data, wl_proxy*, wl_proxy* current)
    {
        std::vector<wl_proxy*>& offers = of(data).offers_;
        std::erase_if(offers, [current](wl_proxy* offer) {
            if (offer == current) return false;
            wl_proxy_marshal_flags(offer, kOfferDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
            return true;
        });
    }
    static void finished(void* data, wl_proxy*) { of(data).finished_ = true; }
    static void primarySelection(void*, wl_proxy*, wl_proxy*) {}

    static void send(void* data, wl_proxy*, const char* type, std::int32_t fd)
    {
        Session& self = of(data);
        const bool hint = std::strcmp(type, kSecretType) == 0;
        writeTo(fd, hint ? std::string_view(kSecretValue) : self.text_, self.deadline_);
        ::close(fd);
    }
    static void cancelled(void* data, wl_proxy*) { of(data).cancelled_ = true; }

    static constexpr wl_registry_listener kRegistryListener{&Session::global, &Session::globalRemove};
    static constexpr DeviceListener kDeviceListener{&Session::dataOffer, &Session::selection, &Session::finished,
                                                    &Session::primarySelection};
    static constexpr SourceListener kSourceListener{&Session::send, &Session::cancelled};

    static void destroy(wl_proxy* object, std::uint32_t destructor)
    {
        if (object != nullptr) wl_proxy_marshal_flags(object, destructor, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    }

    // Reads and dispatches what the compositor sent, waiting no later than the deadline.
    bool waitForEvents()
    {
        while (wl_display_prepare_read(display_) != 0) {
            if (wl_display_dispatch_pending(display_) < 0) return false;
        }
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display_);
            return false;
        }
        pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
        const int polled = ::poll(&readable, 1, millisecondsUntil(deadline_));
        if (polled == 1) {
            if (wl_display_read_events(display_) < 0) return false;
        } else {
            wl_display_cancel_read(display_);
            if (polled < 0 && errno != EINTR) return false;
        }
        return wl_display_dispatch_pending(display_) >= 0;
    }

    std::string_view text_;
    bool secret_;
    Clock::time_point deadline_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_proxy* seat_ = nullptr;
    const Protocol* protocol_ = nullptr;
    std::uint32_t managerName_ = 0;
    wl_proxy* manager_ = nullptr;
    wl_proxy* device_ = nullptr;
    wl_proxy* source_ = nullptr;
    std::vector<wl_proxy*> offers_;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace

DataControlOutcome serveWithDataControl(std::string_view text, bool secret, Clock::time_point deadline,
                                        const std::function<void()>& ready)
{
    Session session(text, secret, deadline);
    return session.run(ready);
}

}  // namespace quarda::platform
