/*
 * Supplies the memory figure that IsLowMemory compares with its threshold.
 */
#include "game/common/Utils.h"

#include "engine/platform/Device.h"

float Utils::Device::RAM() {
    return float(engine::Device::MemoryMB());
}
