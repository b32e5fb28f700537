#pragma once

// Process-wide flags of the consent splash.
class StaticValues {
public:
    // Cleared once the consent splash has waited its time; nothing in the game reads it.
    static inline bool DoShowAd = true;
};
