#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// The process's current preference store, for game code: Prefs::GetInt("Coin", 0).
// The engine hands it the store it opened; a store being destroyed takes itself out, so
// the facade never points at a dead one. With no store in use, reads return their default
// and writes report (once until a store is used again) that nothing is saved. Main thread.
class Prefs {
public:
    static void Use(PreferenceStore* store);
    static PreferenceStore* Current();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
};

}  // namespace engine
