#pragma once

#include <string_view>

// What the gameplay scene driver asks of the loading screen while the Controller scene
// loads. The loading screen component implements it; the driver finds it among the loaded
// scenes each time it needs it, so with no loading screen every call is simply skipped and
// nothing ever points at a screen that has gone.
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;

    virtual void ActivateLoadingScreen() = 0;
    // fraction 0..1 of the load, with the title shown above the bar.
    virtual void SetProgress(float fraction, std::string_view title) = 0;
    virtual void DeactivateLoadingScreen() = 0;
};
