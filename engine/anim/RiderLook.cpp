/*
 * Builds three preset outfits, each returned by value as a fresh RiderLook. Each preset sets every
 * field, so none of the struct's default colours shows through.
 */
#include "engine/anim/RiderLook.h"

namespace engine {

using Colors::Hex;

RiderLook RiderLook::RedWhite() {
    // Designated initialisers must follow the order in which RiderLook declares its fields;
    // reordering them there breaks these lists. The helmet stripe repeats the jacket's red.
    return {.name = "RedWhite",
            .jacket = Hex(0xd81e2a),
            .accent = Hex(0xf4f4f2),
            .trousers = Hex(0xf0efec),
            .boots = Hex(0x1e1f24),
            .gloves = Hex(0xb8141f),
            .helmet = Hex(0xf6f6f4),
            .helmetAccent = Hex(0xd81e2a),
            .visor = Hex(0x1a1c22)};
}

RiderLook RiderLook::BlueYellow() {
    // One yellow serves accent, boots, gloves and helmet, so change all four together.
    return {.name = "BlueYellow",
            .jacket = Hex(0x1f56d8),
            .accent = Hex(0xffd21f),
            .trousers = Hex(0x1b2a5e),
            .boots = Hex(0xffd21f),
            .gloves = Hex(0xffd21f),
            .helmet = Hex(0xffd21f),
            .helmetAccent = Hex(0x1f56d8),
            .visor = Hex(0x14223e)};
}

RiderLook RiderLook::BlackGreen() {
    return {.name = "BlackGreen",
            .jacket = Hex(0x1e2024),
            .accent = Hex(0x62e03c),
            .trousers = Hex(0x2a2d33),
            .boots = Hex(0x17181b),
            .gloves = Hex(0x62e03c),
            .helmet = Hex(0x1a1b1f),
            .helmetAccent = Hex(0x62e03c),
            .visor = Hex(0x2a2008)};
}

}  // namespace engine
