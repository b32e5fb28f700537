/*
 * Turns the settings document into a GameSettings object and gathers the problems it meets instead
 * of stopping at the first. FromResource fetches the document and FromDocument walks it from the
 * root. For a record, Reading::Expect first looks for unknown fields, then a Read function copies
 * the known ones over the defaults. The state of the root reader decides at the end between the
 * filled settings and null with a list of errors. Field names stand both in an Expect list and in
 * the read itself, so the two must change together.
 */
#include "game/data/GameSettingsReader.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Resources.h"
#include "game/data/GameSettings.h"

using engine::JsonReader;

namespace {

// The reader finds the fields it is asked for; this finds the ones nobody asked for, so a
// misspelt field name is reported instead of silently keeping its default.
class Reading {
public:
    explicit Reading(const nlohmann::json& document) : document_(document) {}

    // False when the record is there but is no object: its fields are not worth reading.
    bool Expect(const JsonReader& record, std::initializer_list<std::string_view> known) const {
        // The record's path has to be in JSON pointer form, such as "/links/links/0" for the first
        // link; an empty pointer means the whole document.
        nlohmann::json::json_pointer pointer(record.Path());
        // An absent record has no fields to check, so it passes. The test must also come before
        // at(), which throws for a missing key.
        if (!document_.contains(pointer)) return true;
        const nlohmann::json& node = document_.at(pointer);
        if (!node.is_object()) {
            record.Fail(std::string("expected an object, found ") + node.type_name());
            return false;
        }
        // An unknown field is reported but does not make the result false: the known fields of the
        // record are still read, so one load can name several mistakes.
        for (const auto& [key, value] : node.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            std::string names;
            // The separator goes in front of a name once the text is no longer empty: "link", then
            // "link, url".
            for (std::string_view name : known)
                names += (names.empty() ? "" : ", ") + std::string(name);
            record.Fail(key, "unknown field (expected one of " + names + ")");
        }
        return true;
    }

    // Optional records and lists: absent means the defaults.
    template <typename Read>
    void Record(const JsonReader& parent, std::string_view key, Read read) const {
        if (parent.Has(key)) read(parent.Object(key));
    }
    std::vector<JsonReader> List(const JsonReader& parent, std::string_view key) const {
        return parent.Has(key) ? parent.Array(key) : std::vector<JsonReader>{};
    }
    std::vector<std::string> Names(const JsonReader& parent, std::string_view key) const {
        std::vector<std::string> names;
        for (const JsonReader& item : List(parent, key)) names.push_back(item.AsString());
        return names;
    }

private:
    // A reference, not a copy, so the document must outlive this object. FromDocument holds it
    // through its shared_ptr parameter for the whole walk.
    const nlohmann::json& document_;
};

// Ids follow the list order, 1..n: one given in the file must agree with its place.
std::int32_t IdFromPosition(const JsonReader& item, std::size_t index, const char* what) {
    // Index 0 gives id 1. If the third item says "id": 2, its index 2 gives 3 and the mismatch is
    // reported; without an "id" field it just gets 3. The place in the list wins in both cases.
    const auto id = std::int32_t(index + 1);
    if (item.Has("id") && item.Int("id") != id)
        item.Fail("id", "expected " + std::to_string(id) + ": " + what +
                            " ids follow the list order, starting at 1");
    return id;
}

// A missing field counts as 0. Both bounds are included: 0 and 100 pass, -1 and 101 are reported.
// The value is returned even then, so the caller goes on to the next field.
std::int32_t Statistic(const JsonReader& item, std::string_view key) {
    std::int32_t value = item.Int(key, 0);
    if (value < 0 || value > 100) item.Fail(key, "expected a statistic from 0 to 100");
    return value;
}

// Works like Statistic but without an upper bound: a missing field gives 0, and -1 is reported and
// still returned.
std::int32_t NotNegative(const JsonReader& item, std::string_view key) {
    std::int32_t value = item.Int(key, 0);
    if (value < 0) item.Fail(key, "expected a number of at least 0");
    return value;
}

void ReadPlayer(const Reading& in, const JsonReader& r, PlayerConfiguration& c) {
    in.Expect(r, {"initialCoins", "freeCoins", "coinsPerGiftPickup", "levelCompleteBonus",
                  "disableCharSelection", "maganetTime", "maganetRadius", "maganetMoveSpeed",
                  "allowBulletTime", "bulletTimeSpeed", "barsOnCinematics", "disableCutScenes",
                  "disableCountDown", "claimGiftLoadingTime", "levelCompleteDelay",
                  "danceCinematicsTime", "deathTries"});
    // The current value of the field is passed as the fallback, so a field left out of the file
    // keeps the default set in the structure.
    c.initialCoins = r.Int("initialCoins", c.initialCoins);
    c.freeCoins = r.Int("freeCoins", c.freeCoins);
    c.coinsPerGiftPickup = r.Int("coinsPerGiftPickup", c.coinsPerGiftPickup);
    c.levelCompleteBonus = r.Int("levelCompleteBonus", c.levelCompleteBonus);
    c.disableCharSelection = r.Bool("disableCharSelection", c.disableCharSelection);
    c.maganetTime = r.Float("maganetTime", c.maganetTime);
    c.maganetRadius = r.Float("maganetRadius", c.maganetRadius);
    c.maganetMoveSpeed = r.Float("maganetMoveSpeed", c.maganetMoveSpeed);
    c.allowBulletTime = r.Bool("allowBulletTime", c.allowBulletTime);
    c.bulletTimeSpeed = r.Float("bulletTimeSpeed", c.bulletTimeSpeed);
    c.barsOnCinematics = r.Bool("barsOnCinematics", c.barsOnCinematics);
    c.disableCutScenes = r.Bool("disableCutScenes", c.disableCutScenes);
    c.disableCountDown = r.Bool("disableCountDown", c.disableCountDown);
    c.claimGiftLoadingTime = r.Float("claimGiftLoadingTime", c.claimGiftLoadingTime);
    c.levelCompleteDelay = r.Float("levelCompleteDelay", c.levelCompleteDelay);
    c.danceCinematicsTime = r.Float("danceCinematicsTime", c.danceCinematicsTime);
    c.deathTries = r.Int("deathTries", c.deathTries);
}

void ReadSettings(const Reading& in, const JsonReader& r, SettingsConfiguration& c) {
    in.Expect(r,
              {"sound", "music", "mobileController", "scoreCalculationSpeed", "adLoadingDuration"});
    c.sound = r.Float("sound", c.sound);
    c.music = r.Float("music", c.music);
    // The file holds a name, and this table maps it to the enumerator. A new controller needs a
    // row here before the file can name it; the last argument is the fallback.
    c.mobileController =
        r.Enum<MobileController>("mobileController",
                                 {{"TouchScreen", MobileController::TouchScreen},
                                  {"Gyro", MobileController::Gyro},
                                  {"SteeringWheel", MobileController::SteeringWheel},
                                  {"Joystick", MobileController::Joystick}},
                                 c.mobileController);
    c.scoreCalculationSpeed = r.Float("scoreCalculationSpeed", c.scoreCalculationSpeed);
    c.adLoadingDuration = r.Float("adLoadingDuration", c.adLoadingDuration);
}

// Modes are appended, so the list must start out empty for ids and places to agree; FromDocument
// passes a freshly made one.
void ReadModes(const Reading& in, const JsonReader& r, LevelsConfiguration& c) {
    in.Expect(r, {"modesDetail"});
    std::vector<JsonReader> items = in.List(r, "modesDetail");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonReader& item = items[i];
        // An item that is no object is skipped, but i still advances. If the first item is broken,
        // the second still gets id 2, so its id is checked against its place in the file.
        if (!in.Expect(item, {"id", "name", "unlockedByDefault", "totalLevels", "isComingSoon",
                              "levelCards"}))
            continue;
        LevelsConfiguration::ModeDetail mode;
        mode.id = IdFromPosition(item, i, "mode");
        mode.name = item.String("name", "");
        mode.unlockedByDefault = item.Bool("unlockedByDefault", false);
        mode.totalLevels = NotNegative(item, "totalLevels");
        mode.isComingSoon = item.Bool("isComingSoon", false);
        mode.levelCards = in.Names(item, "levelCards");
        c.modesDetail.push_back(std::move(mode));
    }
}

void ReadSounds(const Reading& in, const JsonReader& r, SoundClips& c) {
    // A row pairs a field name in the file with a pointer to the member that receives it, so one
    // loop reads the single clips. A new clip needs a row here and its name in the Expect list
    // below, or it is reported as unknown.
    const std::pair<const char*, std::string SoundClips::*> clips[] = {
        {"rewardedintersound", &SoundClips::rewardedintersound},
        {"coinsPickup", &SoundClips::coinsPickup},
        {"coinsSpread", &SoundClips::coinsSpread},
        {"magnetPickup", &SoundClips::magnetPickup},
        {"giftPickup", &SoundClips::giftPickup},
        {"bottlePickup", &SoundClips::bottlePickup},
        {"nosCollection", &SoundClips::nosCollection},
        {"explosion", &SoundClips::explosion},
        {"checkPoint", &SoundClips::checkPoint},
        {"buttonClick", &SoundClips::buttonClick},
        {"LevelComplete", &SoundClips::LevelComplete},
        {"DanceMusic", &SoundClips::DanceMusic},
        {"mainmenuBgMusic", &SoundClips::mainmenuBgMusic},
    };
    in.Expect(r,
              {"rewardedintersound", "coinsPickup", "coinsSpread", "magnetPickup", "giftPickup",
               "bottlePickup", "nosCollection", "explosion", "checkPoint", "buttonClick",
               "LevelComplete", "DanceMusic", "mainmenuBgMusic", "mode1GPMusics", "mode2GPMusics"});
    // For the row "explosion", c.*field is c.explosion.
    for (const auto& [key, field] : clips) c.*field = r.String(key, "");
    // The two music lists are read apart from the table, whose member pointers fit a single string
    // only.
    c.mode1GPMusics = in.Names(r, "mode1GPMusics");
    c.mode2GPMusics = in.Names(r, "mode2GPMusics");
}

// The "links" record at the root holds a list that is also called "links". Entries are kept in
// file order, and two entries for the same link both stay.
void ReadLinks(const Reading& in, const JsonReader& r, Links& c) {
    in.Expect(r, {"links"});
    for (const JsonReader& item : in.List(r, "links")) {
        if (!in.Expect(item, {"link", "url"})) continue;
        Link link;
        // No fallback is given here, unlike for the mobile controller: a link has no default kind.
        link.link = item.Enum<LinkEnum>("link", {{"PrivacyPolicy", LinkEnum::PrivacyPolicy},
                                                 {"RateUs", LinkEnum::RateUs},
                                                 {"MoreGames", LinkEnum::MoreGames}});
        link.url = item.String("url", "");
        c.links.push_back(std::move(link));
    }
}

void ReadVehicles(const Reading& in, const JsonReader& r, VehicleProperties& c) {
    in.Expect(r, {"vehiclesData", "validate"});
    // The flag is only stored; the checks below run whatever it says.
    c.validate = r.Bool("validate", c.validate);
    std::vector<JsonReader> items = in.List(r, "vehiclesData");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonReader& item = items[i];
        if (!in.Expect(item, {"id", "name", "sprite", "playerVehicle", "model", "price",
                              "unlockByDefault", "power", "fuel", "brake", "acceleration"}))
            continue;
        VehicleProperties::VehicleData vehicle;
        // As with the modes, the id comes from the place in the file, and skipped items still
        // count.
        vehicle.id = IdFromPosition(item, i, "vehicle");
        vehicle.name = item.String("name", "");
        vehicle.sprite = item.String("sprite", "");
        vehicle.playerVehicle = item.String("playerVehicle", "");
        vehicle.model = item.String("model", "");
        vehicle.price = NotNegative(item, "price");
        vehicle.unlockByDefault = item.Bool("unlockByDefault", false);
        // A power of 120 is reported under "power", and the other three statistics are still read
        // and checked.
        vehicle.power = Statistic(item, "power");
        vehicle.fuel = Statistic(item, "fuel");
        vehicle.brake = Statistic(item, "brake");
        vehicle.acceleration = Statistic(item, "acceleration");
        c.vehiclesData.push_back(std::move(vehicle));
    }
}

}  // namespace

// The resource is loaded by its path without an extension, while the reader gets the file name
// with ".json" added.
std::unique_ptr<GameSettings> GameSettingsReader::FromResource(std::string_view path,
                                                               std::vector<std::string>& errors) {
    return FromDocument(engine::Resources::Load(path), std::string(path) + ".json", errors);
}

std::unique_ptr<GameSettings> GameSettingsReader::FromDocument(
    std::shared_ptr<const nlohmann::json> document, std::string fileName,
    std::vector<std::string>& errors) {
    // The document pointer is copied rather than moved, because it is tested and dereferenced
    // again below.
    JsonReader root(document, std::move(fileName));
    auto settings = std::make_unique<GameSettings>();
    // A null document skips all reading and leaves the outcome to the root reader's state. The
    // dereference on the next line depends on this test.
    if (document) {
        Reading in(*document);
        in.Expect(root, {"configurations", "soundsClips", "links", "vehicleProperties"});
        // The callbacks capture locals by reference. That works because Record calls them before
        // it returns and does not keep them.
        in.Record(root, "configurations", [&](const JsonReader& r) {
            Configuration& c = settings->configurations;
            in.Expect(r, {"playerConfig", "settingsConfig", "levelsConfig"});
            in.Record(r, "playerConfig",
                      [&](const JsonReader& p) { ReadPlayer(in, p, c.playerConfig); });
            in.Record(r, "settingsConfig",
                      [&](const JsonReader& s) { ReadSettings(in, s, c.settingsConfig); });
            in.Record(r, "levelsConfig",
                      [&](const JsonReader& l) { ReadModes(in, l, c.levelsConfig); });
        });
        in.Record(root, "soundsClips",
                  [&](const JsonReader& r) { ReadSounds(in, r, settings->soundsClips); });
        in.Record(root, "links", [&](const JsonReader& r) { ReadLinks(in, r, settings->links); });
        in.Record(root, "vehicleProperties",
                  [&](const JsonReader& r) { ReadVehicles(in, r, settings->vehicleProperties); });
    }
    // Only a reading without errors hands out the object. Otherwise the partly filled settings are
    // destroyed on return, so a caller never sees half a configuration.
    if (root.Ok()) return settings;
    // The messages are appended, so entries already in the caller's list stay in front.
    errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
    return nullptr;
}
