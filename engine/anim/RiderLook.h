#pragma once

#include <string>

#include "engine/render/Color.h"

namespace engine {

// The colours of a rider's outfit: jacket with a contrasting yoke, shoulder caps, knee pads
// and boot bands, trousers, boots, gloves, and a helmet with its stripe, chin guard and
// visor. Three riders side by side must be told apart at a glance, so the presets differ
// in every large surface, not only in trim.
struct RiderLook {
    std::string name;
    Color jacket = Colors::Hex(0x808080);
    Color accent = Colors::white;  // yoke, shoulder caps, knee pads, boot bands
    Color trousers = Colors::Hex(0x303030);
    Color boots = Colors::Hex(0x202020);
    Color gloves = Colors::Hex(0x202020);
    Color helmet = Colors::white;
    Color helmetAccent = Colors::Hex(0x808080);  // stripe and chin guard
    Color visor = Colors::Hex(0x15181e);

    static RiderLook RedWhite();
    static RiderLook BlueYellow();
    static RiderLook BlackGreen();
};

}  // namespace engine
