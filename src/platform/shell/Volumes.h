#pragma once
// The volumes a person would call drives: the root, separate home or data volumes, removable
// media and mounted network shares, read from the kernel's mount table. Pseudo file systems
// (proc, sysfs, tmpfs, cgroups, ...), read-only images (squashfs snaps), bind mounts of single
// files and the boot partitions are left out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarda::platform {

struct Volume {
    std::string mountPoint;
    std::string source;  // the device or share
    std::string fsType;
    std::string label;  // the file-system label when the system knows one
    bool removable = false;
    bool network = false;
};

// Parses the text of /proc/self/mountinfo; the later mount over a mount point wins.
std::vector<Volume> parseMountInfo(std::string_view text);
// The volumes mounted now, root first, then by mount point.
std::vector<Volume> mountedVolumes();
// The volume mounted exactly at mountPoint.
std::optional<Volume> volumeAt(std::string_view mountPoint);
// The mount point of the deepest listed volume holding path ("/" when none does).
std::string volumeHolding(std::string_view path, const std::vector<Volume>& volumes);

// What the volume is called: its label, "File System" for the root, else the last part of the
// mount point, followed by the mount point in parentheses.
std::string volumeDisplayName(const Volume& volume);
std::string volumeTypeName(const Volume& volume);
std::string volumeIconName(const Volume& volume);

}  // namespace quarda::platform
