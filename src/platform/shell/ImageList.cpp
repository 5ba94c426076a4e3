#include "platform/shell/ImageList.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace quarda::platform {
namespace {

struct Entry {
    std::string name;
    std::string fallback;
};

struct Registry {
    std::mutex lock;
    std::vector<Entry> entries;
    std::unordered_map<std::string, int> byName;
};

Registry& registry()
{
    static Registry* r = new Registry;  // lives with the process, like the platform's list
    return *r;
}

}  // namespace

void useCommonIconThemeWhereNoneIsSet()
{
    static const bool done = [] {
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)done;
}

int iconIndexFor(std::string_view themeName, std::string_view fallback)
{
    auto& r = registry();
    std::lock_guard guard(r.lock);
    std::string key(themeName);
    if (auto it = r.byName.find(key); it != r.byName.end()) return it->second;
    const int index = static_cast<int>(r.entries.size());
    r.entries.push_back({key, std::string(fallback)});
    r.byName.emplace(std::move(key), index);
    return index;
}

SystemImageList& SystemImageList::small()
{
    static SystemImageList list(16);
    return list;
}

SystemImageList& SystemImageList::large()
{
    static SystemImageList list(32);
    return list;
}

SystemImageList* SystemImageList::fromHandle(std::uintptr_t handle)
{
    if (handle == small().handle()) return &small();
    if (handle == large().handle()) return &large();
    return nullptr;
}

int SystemImageList::count() const
{
    auto& r = registry();
    std::lock_guard guard(r.lock);
    return static_cast<int>(r.entries.size());
}

QIcon SystemImageList::icon(int index) const
{
    Entry entry;
    {
        auto& r = registry();
        std::lock_guard guard(r.lock);
        if (index < 0 || index >= static_cast<int>(r.entries.size())) return {};
        entry = r.entries[static_cast<std::size_t>(index)];
    }
    useCommonIconThemeWhereNoneIsSet();
    const QIcon fallback = QIcon::fromTheme(QString::fromStdString(entry.fallback));
    return QIcon::fromTheme(QString::fromStdString(entry.name), fallback);
}

QPixmap SystemImageList::pixmap(int index) const { return icon(index).pixmap(size_, size_); }

QIcon SystemImageList::overlay(int number) const
{
    useCommonIconThemeWhereNoneIsSet();
    if (number == kOverlayShare) return QIcon::fromTheme(QStringLiteral("emblem-shared"));
    if (number == kOverlayLink) return QIcon::fromTheme(QStringLiteral("emblem-symbolic-link"));
    return {};
}

}  // namespace quarda::platform
