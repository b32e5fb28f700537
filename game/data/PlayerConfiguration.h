#pragma once

#include <cstdint>

// Gameplay tuning. The initialisers are what a record holds when the settings file leaves
// a field out.
struct PlayerConfiguration {
    std::int32_t initialCoins = 0;  // granted once, on the very first start
    std::int32_t freeCoins = 500;   // per free-coins rewarded advert
    std::int32_t coinsPerGiftPickup = 100;
    std::int32_t levelCompleteBonus = 500;
    bool disableCharSelection = false;
    float maganetTime = 5;        // seconds of magnet per pickup
    float maganetRadius = 2;      // scale of the vehicle's magnet collider
    float maganetMoveSpeed = 20;  // speed of attracted pickables
    bool allowBulletTime = false;
    float bulletTimeSpeed = 0.35f;  // time scale during bullet time
    bool barsOnCinematics = false;
    bool disableCutScenes = false;
    bool disableCountDown = false;
    float claimGiftLoadingTime = 5;
    float levelCompleteDelay = 3;  // used when a mission's own delay is not positive
    float danceCinematicsTime = 5;
    std::int32_t deathTries = 2;  // deaths the run survives; the next one fails it
};
