#include "platform/desktop/Sound.h"

#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string_view>

#include <canberra.h>

namespace quarda::platform {
namespace {

// Every sound of ours plays under this id, so that one call can stop it.
constexpr std::uint32_t kSoundId = 1;

struct SoundAlias {
    std::string_view systemName;
    std::array<const char*, 2> eventIds;  // theme names, the first one the theme has is played
};

// The desktop's theme names for the platform's system sounds. The freedesktop theme has no
// desktop-login; its service-login is the nearest it offers.
constexpr SoundAlias kAliases[] = {
    {"SystemStart", {"desktop-login", "service-login"}},
    {"SystemExit", {"desktop-logout", "service-logout"}},
    {"SystemAsterisk", {"dialog-information", nullptr}},
    {"SystemExclamation", {"dialog-warning", nullptr}},
    {"SystemHand", {"dialog-error", nullptr}},
    {"SystemQuestion", {"dialog-question", "dialog-information"}},
    {"SystemDefault", {"bell", nullptr}},
    {".Default", {"bell", nullptr}},
};

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The program's one sound context; made at first use, gone at exit. Null when there is no
// sound system to talk to.
class SoundContext {
public:
    static SoundContext& instance()
    {
        static SoundContext context;
        return context;
    }
    // The context if one was made, without making one (opening the sound system takes time).
    static SoundContext* existing() { return made_ ? &instance() : nullptr; }
    ca_context* get() const { return context_; }
    ~SoundContext()
    {
        if (context_) ca_context_destroy(context_);
    }
    SoundContext(const SoundContext&) = delete;
    SoundContext& operator=(const SoundContext&) = delete;

private:
    SoundContext()
    {
        made_ = true;
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Pelora.Quarda", CA_PROP_APPLICATION_ID,
                                "pelora-quarda", nullptr);
        if (ca_context_open(context_) != CA_SUCCESS) {
            ca_context_destroy(context_);
            context_ = nullptr;
        }
    }
    ca_context* context_ = nullptr;
    static inline bool made_ = false;
};

// Where a synchronous play waits for libcanberra's finish report (from its own thread).
struct Completion {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

void onFinished(ca_context*, std::uint32_t, int, void* userdata)
{
    auto* completion = static_cast<Completion*>(userdata);
    std::lock_guard lock(completion->mutex);
    completion->finished = true;
    completion->done.notify_all();
}

// Plays one property list; answers the library's result.
int play(ca_context* context, ca_proplist* properties, bool async)
{
    if (async) return ca_context_play_full(context, kSoundId, properties, nullptr, nullptr);
    Completion completion;
    const int result = ca_context_play_full(context, kSoundId, properties, onFinished, &completion);
    if (result != CA_SUCCESS) return result;
    std::unique_lock lock(completion.mutex);
    completion.done.wait(lock, [&] { return completion.finished; });
    return result;
}

class PropertyList {
public:
    PropertyList() { ca_proplist_create(&list_); }
    ~PropertyList()
    {
        if (list_) ca_proplist_destroy(list_);
    }
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;
    ca_proplist* get() const { return list_; }

private:
    ca_proplist* list_ = nullptr;
};

}  // namespace

void playSystemSound(const std::string& name, bool async)
{
    if (name.empty()) {
        // Stopping: nothing plays unless a context was made, so none is opened for it.
        if (SoundContext* made = SoundContext::existing(); made && made->get())
            ca_context_cancel(made->get(), kSoundId);
        return;
    }
    ca_context* context = SoundContext::instance().get();
    if (!context) return;

    for (const SoundAlias& alias : kAliases) {
        if (!sameName(alias.systemName, name)) continue;
        for (const char* eventId : alias.eventIds) {
            if (!eventId) break;
            PropertyList properties;
            if (!properties.get()) return;
            ca_proplist_sets(properties.get(), CA_PROP_EVENT_ID, eventId);
            ca_proplist_sets(properties.get(), CA_PROP_EVENT_DESCRIPTION, name.c_str());
            // A name the theme lacks is reported at once; try the next one then.
            if (play(context, properties.get(), async) != CA_ERROR_NOTFOUND) return;
        }
        return;
    }

    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) {
        PropertyList properties;
        if (!properties.get()) return;
        ca_proplist_sets(properties.get(), CA_PROP_MEDIA_FILENAME, name.c_str());
        play(context, properties.get(), async);
    }
}

}  // namespace quarda::platform
