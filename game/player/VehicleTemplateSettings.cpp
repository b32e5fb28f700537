/*
 * Turns the bike templates' JSON into settings and checks it on the way. A bad value is recorded
 * on the reader and replaced by a fallback, so reading goes on and one pass can report several
 * faults. Read may therefore return half-valid settings; Load checks the reader afterwards and
 * gives them out only if it holds no fault.
 */
#include "game/player/VehicleTemplateSettings.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"

using namespace engine;

namespace {

Vector3 ReadVector(const JsonReader& r, std::string_view key) {
    std::vector<JsonReader> items = r.Array(key);
    // Checked before indexing. An absent key gets no complaint here, but still yields zeros, not
    // the struct's default.
    if (items.size() != 3) {
        if (r.Has(key)) r.Fail(key, "expected three numbers [x, y, z]");
        return Vector3(0);
    }
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat()};
}

// "#RRGGBB", as colour pickers write it.
Color ReadColor(const JsonReader& r, std::string_view key) {
    const std::string text = r.String(key);
    // The size test comes first, so the later ones stay in bounds. Checking every digit matters
    // because stoul would stop quietly at a bad one; "#FF8000" becomes 0xFF8000.
    const bool wellFormed =
        text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        });
    if (!wellFormed) {
        if (r.Has(key)) r.Fail(key, "expected a colour written #RRGGBB");
        return Colors::black;
    }
    return Colors::Hex(std::uint32_t(std::stoul(text.substr(1), nullptr, 16)));
}

VehicleTemplateSettings::DollyPathLayout ReadPath(const JsonReader& r) {
    VehicleTemplateSettings::DollyPathLayout path;
    path.name = r.String("name");
    path.looped = r.Bool("looped", false);
    for (const JsonReader& p : r.Array("points"))
        path.points.emplace_back(p.Float("x"), p.Float("y"), p.Float("z"));
    if (r.Has("points") && path.points.size() < 2) r.Fail("points", "needs at least two points");
    return path;
}

VehicleTemplateSettings::Paint ReadPaint(const JsonReader& r) {
    // Filled by position: three colours in the wrong order would still compile.
    return {r.String("vehicle"), ReadColor(r, "body"), ReadColor(r, "trim"), ReadColor(r, "seat")};
}

}  // namespace

const VehicleTemplateSettings::Paint* VehicleTemplateSettings::PaintOf(
    std::string_view vehicle) const {
    // The result points into paints, so it lasts only while these settings live and the list is
    // unchanged.
    auto found = std::ranges::find(paints, vehicle, &Paint::vehicle);
    return found == paints.end() ? nullptr : &*found;
}

VehicleTemplateSettings VehicleTemplateSettings::Read(const JsonReader& root) {
    VehicleTemplateSettings s;
    const JsonReader magnet = root.Object("magnet");
    s.magnetCenter = ReadVector(magnet, "center");
    s.magnetRadius = magnet.Float("radius");
    // Written this way round, the test also rejects NaN.
    if (magnet.Has("radius") && !(s.magnetRadius > 0)) magnet.Fail("radius", "must be above 0");
    s.particlePos = ReadVector(root, "particlePos");
    s.tyre = ReadColor(root, "tyre");
    s.metal = ReadColor(root, "metal");
    for (const JsonReader& path : root.Array("cinematicPaths"))
        s.cinematicPaths.push_back(ReadPath(path));
    if (root.Has("cinematicPaths") && s.cinematicPaths.empty())
        root.Fail("cinematicPaths", "needs at least one path (the cinematics pick one of them)");

    std::set<std::string, std::less<>> seen;
    const std::vector<JsonReader> paints = root.Array("paints");
    for (const JsonReader& paint : paints) {
        s.paints.push_back(ReadPaint(paint));
        // The second entry stays in the list, but the fault makes Load reject the whole document.
        if (!seen.insert(s.paints.back().vehicle).second) paint.Fail("vehicle", "is painted twice");
    }
    return s;
}

std::optional<VehicleTemplateSettings> VehicleTemplateSettings::Load() {
    JsonReader root = JsonReader::FromResource(ResourcePath);
    VehicleTemplateSettings settings = Read(root);
    // One fault anywhere costs every bike its template, as registration stops without settings.
    if (!root.Ok()) {
        for (const std::string& error : root.Errors()) Log::Error(error);
        return std::nullopt;
    }
    return settings;
}
