#pragma once

namespace engine {
class FreeLookCamera;
class RectTransform;
class Transform;
}  // namespace engine

class VehicleSelectionUI;

// The garage's widget tree under the menu scene's canvas element: the title and Back at the
// top left, the bike's card with its four bars at the right above Buy, unlock-by-adverts or
// Select, the row of bike cards along the bottom, and a touch pad over the empty middle that
// orbits the camera. The bike goes on vehiclesContainer; vCam is the camera rig circling it.
// The root stays active from the start (it dresses the stand behind the main menu); its
// widgets show only while the garage does.
VehicleSelectionUI& BuildVehicleSelection(engine::RectTransform& canvas,
                                          engine::Transform& vehiclesContainer,
                                          engine::FreeLookCamera& vCam);
