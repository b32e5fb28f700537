/*
 * Pairs each clip's name with a closure that renders the sound and writes it to a path. One-shots
 * have their tail cut before writing, loops go out at the length they were rendered, and music
 * tracks are rendered from a style. Nothing is synthesised until a recipe's write is called, so
 * going through the names stays cheap.
 */
#include "tools/synth/Catalogue.h"

#include "tools/synth/Effects.h"
#include "tools/synth/Tracks.h"
#include "tools/synth/VehicleSounds.h"
#include "tools/synth/Wav.h"

namespace synth {
namespace {

// A one-shot ends where it can no longer be heard over the game.
Recipe OneShot(const char* name, Mono (*make)()) {
    return {name, [make](const std::string& path) {
                Mono sound = make();
                // The threshold is relative to the clip's own peak: 60 dB down is a thousandth, so
                // a clip peaking at 0.5 is cut once it stays under 0.0005.
                TrimTail(sound, 60);
                return WriteWav(path, sound);
            }};
}

// A loop keeps every frame: its length is what makes it join.
Recipe Loop(const char* name, Mono (*make)()) {
    return {name, [make](const std::string& path) { return WriteWav(path, make()); }};
}

Recipe Track(const char* name, TrackStyle (*style)()) {
    return {name,
            [style](const std::string& path) { return WriteWav(path, RenderTrack(style())); }};
}

}  // namespace

const std::vector<Recipe>& Catalogue() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Recipe> recipes{
        OneShot("button_click", ButtonClick),
        OneShot("countdown_beep", CountdownBeep),
        OneShot("countdown_go", CountdownGo),
        OneShot("coins_pickup", CoinsPickup),
        OneShot("coin_chime", CoinChime),
        OneShot("coins_spread", CoinsSpread),
        OneShot("magnet_pickup", MagnetPickup),
        OneShot("gift_pickup", GiftPickup),
        OneShot("bottle_pickup", BottlePickup),
        OneShot("nos_collection", NosCollection),
        OneShot("checkpoint", Checkpoint),
        OneShot("level_complete", LevelComplete),
        OneShot("reward_jingle", RewardJingle),
        OneShot("explosion", Explosion),
        Loop("engine_loop", EngineLoop),
        Loop("tyre_skid", TyreSkid),
        OneShot("landing_thud", LandingThud),
        Loop("wind", Wind),
        Track("menu_music", MenuMusic),
        Track("dance_music", DanceMusic),
        Track("gameplay_rookie_1", RookieChiptune),
        Track("gameplay_rookie_2", RookieFunk),
        Track("gameplay_rookie_3", RookieBreaks),
        Track("gameplay_storm_1", StormIndustrial),
        Track("gameplay_storm_2", StormSynthwave),
        Track("gameplay_storm_3", StormAcid),
    };
    return recipes;
}

}  // namespace synth
