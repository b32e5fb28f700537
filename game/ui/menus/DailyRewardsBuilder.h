#pragma once

namespace engine {
class RectTransform;
}

class DailyRewardsUI;

// The daily-rewards panel's widget tree under the menu canvas: a veil, a card with a star
// badge and "DAILY REWARDS", the streak line, the week's seven tiles (day 7 wider and
// golden), the CLAIM button or "Come back tomorrow" with the time left, and a close cross.
// Starts hidden; every reference of the returned panel is set.
DailyRewardsUI& BuildDailyRewards(engine::RectTransform& canvas);
