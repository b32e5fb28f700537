#pragma once

#include <string>

// One creative of the house advert network: an advert for the game's own content.
struct HouseAd {
    std::string title;
    std::string body;
    std::string callToAction;
    // Served in the test environment: the presentation marks it as a test advert.
    bool test = false;
};
