#pragma once

#include <string>
#include <string_view>

// Every key of the player's preference store. Keys that carry a number join a fixed prefix
// to the number in plain decimal ("M2_L7"). Booleans are stored as integers and count as set
// only when they equal exactly 1: a stray 2 unlocks nothing.
class PrefKeys {
public:
    // Selections (int, default 1).
    static constexpr const char* LevelNo = "LevelNo";
    static constexpr const char* ModeNo = "ModeNo";
    static constexpr const char* VehicleId = "VehicleId";
    static constexpr const char* CharacterId = "CharacterId";

    // Unlock ledger flags (int, default 0).
    static constexpr const char* CoinsPack1 = "iap_CoinsPack1";
    static constexpr const char* RemoveAds = "iap_RemoveAds";
    static constexpr const char* UnlockAllVehicles = "iap_UnlockAllVehicles";
    static constexpr const char* UnlockAllModes = "iap_UnlockAllModes";
    static constexpr const char* UnlockAllLevels = "iap_UnlockAllLevels";
    static constexpr const char* UnlockEverything = "iap_UnlockEverything";

    // Wallet (int, default 0).
    static constexpr const char* Coin = "Coin";
    static constexpr const char* CurrencyInitialized = "CurrencyInitialized";

    // Start-up and consent.
    static constexpr const char* DBInitialized = "DBInitialized";  // int, default 0
    static constexpr const char* IsConsentBox = "isConsentBox";    // int, default 0
    static constexpr const char* Npa = "npa";  // written as a string, read as an int (default -1)
    static constexpr const char* GameCompleted = "gamecompleted";  // float, never read

    // Written by integrations or for the record; nothing in the game reads them back.
    static constexpr const char* MyRewardKey = "MY_REWARD_KEY";  // int
    static constexpr const char* MusicTrackId = "MusicTrackId";  // int

    // Player settings: the volumes are floats defaulting to the settings configuration,
    // "Controls" a string defaulting to the configured steering scheme's name.
    static constexpr const char* SoundVolume = "SoundVolume";
    static constexpr const char* MusicVolume = "MusicVolume";
    static constexpr const char* Controls = "Controls";

    // Advert counters (int, default 0).
    static constexpr const char* RewardedInterAdCount = "RewardedInterAdCount";
    static constexpr const char* AdCountBike = "adCoutntBike";
    static constexpr const char* AdCountAll = "adCoutntAll";

    static std::string Mode(int modeId);                // "M" + id
    static std::string Level(int modeNo, int levelNo);  // "M" + mode + "_L" + level
    static std::string Vehicle(int vehicleId);          // "V_" + id
    static std::string Character(int characterId);      // "ChLock" + id
    static std::string VehicleAdCount(int vehicleId);   // "AdCount" + id

    // The stored int under key equals exactly 1.
    static bool IsSet(std::string_view key);
};
