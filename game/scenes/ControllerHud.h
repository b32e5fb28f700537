#pragma once

class ControllerManager;

namespace engine {
class RectTransform;
}

// The ride's heads-up display, on a canvas of its own above the 3D picture and below the
// dialogues:
//
//   top left      pause (shown once there is a pause panel), retry
//   top middle    the run's clock (shown from the hand-over of control)
//   top right     radio, settings (shown once there is a settings dialogue), coins;
//                 under them the magnet's time (while a magnet pulls) and the gift badge
//   bottom        the driving controls, shown while the player has the bike: the on-screen
//                 controls of the mobile control type and the dashboard (speed and its
//                 meter, nitrous meter)
//   bottom right  skip, during a cut scene
//
// Everything is sized for thumbs on the 1920x1080 reference and hangs from the corners, so
// it reads the same at 16:9 and on a 19.5:9 phone.
class ControllerHud {
public:
    // Above the 3D picture and below the in-game dialogues.
    static constexpr int kSortingOrder = 10;

    // Makes the canvas and its widgets, and fills the controller's UI record and timer;
    // returns the canvas's root, for the overlays that go above the widgets.
    static engine::RectTransform& Build(ControllerManager& controller);
};
