/*
 * Checks the reported memory size against the kernel's own figure, and that an override replaces
 * it until it is cleared.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

class DeviceTest : public testing::Test {
protected:
    // The override outlives a test object, so it is cleared here even when a test fails half way.
    void TearDown() override { Device::ClearMemoryOverride(); }
};

TEST_F(DeviceTest, SystemMemoryMatchesTheKernelsFigure) {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    meminfo >> label >> kilobytes;
    ASSERT_EQ(label, "MemTotal:");
    // The kernel counts in units of 1024 bytes; the division drops the remainder, so 2047 gives 1.
    EXPECT_EQ(Device::SystemMemoryMB(), int(kilobytes / 1024));
    EXPECT_EQ(Device::MemoryMB(), Device::SystemMemoryMB());
}

TEST_F(DeviceTest, AnOverrideWinsUntilCleared) {
    EXPECT_TRUE(Device::SetMemoryOverrideMB(2048));
    EXPECT_EQ(Device::MemoryMB(), 2048);
    for (int bad : {0, -1}) {
        EXPECT_FALSE(Device::SetMemoryOverrideMB(bad));
        // A refused value leaves the earlier override standing.
        EXPECT_EQ(Device::MemoryMB(), 2048);
    }
    Device::ClearMemoryOverride();
    EXPECT_EQ(Device::MemoryMB(), Device::SystemMemoryMB());
}

}  // namespace
}  // namespace engine
