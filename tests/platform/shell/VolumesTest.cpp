// Which mounts are drives, from a mount table as the kernel writes it.
#include <gtest/gtest.h>

#include "platform/shell/Volumes.h"

using namespace quarda::platform;

TEST(Volumes, OnlyWhatAPersonCallsADriveIsListed)
{
    const char* table = "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
                        "23 1 0:22 / /sys rw - sysfs sysfs rw\n"
                        "25 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                        "26 25 8:3 / /home rw - ext4 /dev/sda3 rw\n"
                        "27 25 0:24 / /tmp rw - tmpfs tmpfs rw\n"
                        "28 25 7:1 / /snap/core/1 ro - squashfs /dev/loop1 ro\n"
                        "29 25 8:2 /var/lib/hosts /etc/hosts rw - ext4 /dev/sda2 rw\n"
                        "30 25 8:17 / /media/ann/MY\\040STICK rw - vfat /dev/sdb1 rw\n"
                        "31 25 0:50 / /mnt/share rw - nfs4 server:/export rw\n"
                        "32 25 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
                        "33 25 0:30 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                        "34 25 0:31 /@data /data rw - btrfs /dev/sdc1 rw\n"
                        "35 25 8:4 / /home rw - xfs /dev/sda4 rw\n";
    const auto volumes = parseMountInfo(table);
    std::vector<std::string> points;
    for (const auto& v : volumes) points.push_back(v.mountPoint);
    EXPECT_EQ(points, (std::vector<std::string>{"/", "/data", "/home", "/media/ann/MY STICK", "/mnt/share"}));
    for (const auto& v : volumes) {
        if (v.mountPoint == "/home") {
            EXPECT_EQ(v.fsType, "xfs") << "the later mount hides the earlier";
        }
        if (v.mountPoint == "/media/ann/MY STICK") {
            EXPECT_TRUE(v.removable);
        }
        if (v.mountPoint == "/mnt/share") {
            EXPECT_TRUE(v.network);
        }
    }
    EXPECT_EQ(volumeHolding("/home/ann/x", volumes), "/home");
    EXPECT_EQ(volumeHolding("/homework", volumes), "/");
    EXPECT_EQ(volumeDisplayName(volumes.front()), "File System (/)");
}

TEST(Volumes, TheRunningSystemHasARoot)
{
    const auto volumes = mountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().mountPoint, "/");
}
