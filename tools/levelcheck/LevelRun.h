#pragma once

#include <string>
#include <vector>

// One level ridden headless by the autopilot, start to finish, with what it took.
struct LevelRun {
    struct Result {
        std::string name;     // of the level, as its file names it
        bool loaded = false;  // the level's course was built
        bool completed = false;
        std::string why;    // when not completed
        float seconds = 0;  // from the hand-over of control to the finish (or the give-up)
        float parTime = 0;
        int deaths = 0;
        int coins = 0;
        int coinsPlaced = 0;
        float reached = 0;  // metres along the racing line the bike got to
        float lineLength = 0;
        int frames = 0;
        double meanFrameMs = 0;  // CPU time of a whole frame
        double p99FrameMs = 0;
        std::vector<std::string> goalsLeft;  // sub-objectives not completed, by object name
        std::vector<std::string> errors;     // what the log said went wrong
    };

    // A level not finished within this many times its par time fails.
    static constexpr float parLimit = 3;

    int mode = 1;
    int level = 1;
    int vehicle = 1;

    Result Ride() const;
};
