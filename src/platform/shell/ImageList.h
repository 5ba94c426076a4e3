#pragma once
// The one process-wide image list of the namespace: icons of the desktop's icon theme, each
// with a fixed index for the life of the process. Indexes are handed out by icon name without
// touching the theme; the theme is read only when an icon is drawn.
#include <string>
#include <string_view>

#include <QIcon>
#include <QPixmap>

namespace quarda::platform {

// Every icon of the program comes from one set: the icon theme the desktop names and, where the
// session names none (Qt then knows only hicolor, which lacks nearly every icon used here), the
// freedesktop's common theme. The program settles it at start, before its first window, so that
// a message box draws the same icon whether or not a list has drawn its own icons yet.
void useCommonIconThemeWhereNoneIsSet();

// The index of a theme icon; fallback is drawn when the theme has no such icon.
int iconIndexFor(std::string_view themeName, std::string_view fallback = "text-x-generic");

inline constexpr int kOverlayShare = 1;
inline constexpr int kOverlayLink = 2;

class SystemImageList {
public:
    static SystemImageList& small();
    static SystemImageList& large();

    int iconSize() const { return size_; }
    int count() const;
    QIcon icon(int index) const;
    QPixmap pixmap(int index) const;
    // Overlay images: 1 the share emblem, 2 the link emblem.
    QIcon overlay(int number) const;

    // The handle the file-information call gives for this list.
    std::uintptr_t handle() const { return reinterpret_cast<std::uintptr_t>(this); }
    static SystemImageList* fromHandle(std::uintptr_t handle);

private:
    explicit SystemImageList(int size) : size_(size) {}
    int size_;
};

}  // namespace quarda::platform
