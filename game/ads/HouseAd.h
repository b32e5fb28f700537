#pragma once

#include <string>

// The picture a house creative shows: what of the game it advertises.
enum class HouseAdArt { Garage, Coins, Modes, DailyGift, Course };

// One creative of the house advert network: an advert for the game's own content.
struct HouseAd {
    std::string title;
    std::string body;
    std::string callToAction;
    HouseAdArt art = HouseAdArt::Garage;
    // Served in the test environment: the presentation marks it as a test advert.
    bool test = false;
};
