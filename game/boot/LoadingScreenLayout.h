#pragma once

class LoadingUI;

// Builds the loading screen: a canvas above every screen of the game on an object that
// survives scene loads, its overlay hidden until a load shows it.
class LoadingScreenLayout {
public:
    static LoadingUI& Build();
};
