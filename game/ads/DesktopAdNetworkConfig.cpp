/*
 * Checks fill rate, latency and answer wait in that order and returns the first fault as a
 * sentence.
 */
#include "game/ads/DesktopAdNetworkConfig.h"

#include <cmath>

std::string DesktopAdNetworkConfig::Problem() const {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(fillRate >= 0 && fillRate <= 1))
        return "the advert fill rate must be between 0 and 1, not " + std::to_string(fillRate);
    if (!(latency >= 0) || !std::isfinite(latency))
        return "the advert latency must be a finite number of seconds of at least 0, not " +
               std::to_string(latency);
    if (answerWait.count() < 0) return "the advert answer wait must not be negative";
    return "";
}
