#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The vehicle catalogue: vehicle n is entry n - 1.
struct VehicleProperties {
    // The full scale of the statistics bars.
    static constexpr std::int32_t MaxPower = 100;
    static constexpr std::int32_t MaxFuel = 100;
    static constexpr std::int32_t MaxBrakes = 100;
    static constexpr std::int32_t MaxAccel = 100;

    struct VehicleData {
        std::int32_t id = 0;  // its list position plus one
        std::string name;
        std::string sprite;         // picture for buttons and prize dialogues
        std::string playerVehicle;  // the vehicle template's name
        std::string model;          // not read by the game
        std::int32_t price = 0;
        bool unlockByDefault = false;
        std::int32_t power = 0;  // statistics 0..100
        std::int32_t fuel = 0;
        std::int32_t brake = 0;
        std::int32_t acceleration = 0;
        bool unlocked = false;  // cache, refreshed from the store by ReFresh

        // Stored flag "V_" + id, else owned by default, else one of the unlock-all flags.
        bool Unlocked() const;
        void ReFresh();
        // Stores the flag only; the cache follows at the next refresh.
        void MarkAsUnlocked();
    };

    std::vector<VehicleData> vehiclesData;
    bool validate = false;  // not read by the game

    void ReFresh();
    // The catalogue with every cached unlock state refreshed first.
    std::vector<VehicleData>& VehiclesData();
};
