#pragma once

#include <string>

// What the result and pause panels' buttons do on the way out; each step is skipped when
// its manager (sound, loading screen) is missing.

// The button click, before a button acts.
void PlayPanelClick();
// Through the loading screen with the title "Loading...", hidden when the scene is in.
void LoadSceneFromPanel(std::string sceneName);
// The active scene (the gameplay scene under the controller's) again, by its build index.
void ReloadActiveSceneFromPanel();
