#pragma once
// The texts of the folder list's columns other than the name, each from what the list holds of
// an item.
#include <cstdint>

#include <QString>

namespace quarda::shell {

// Below 1 KiB: "0KB" for nothing, "1KB" for any bytes; else whole KiB, truncated. 64-bit.
QString SizeText(std::int64_t size);
// "....." with H, S, R, A and D at their places for the bits found.
QString AttributesText(std::uint32_t fileAttributes);
// From the name's last '.' to its end, the dot included; empty without a dot.
QString ExtensionText(const QString& name);
// The system locale's short date, a space, and its short time without seconds, in local time.
QString ModifiedText(std::int64_t secondsSinceEpoch);
// What Type shows for an item that is not in the file system: the Trash (the place that
// stands for the recycle bin) is "Recycle Bin", everything else "System Folder".
QString VirtualTypeText(const QString& caption);

}  // namespace quarda::shell
