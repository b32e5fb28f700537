#pragma once

#include "engine/particles/ParticleSettings.h"
#include "game/gameplay/ControllerManager.h"

namespace engine {
class Transform;
}

// The Controller scene's particle effects. The pickup bursts (boost, checkpoint, magnet,
// gift) wait at the scene root until the controller hangs them on the bike; the explosion is
// placed where the bike goes up; the confetti and the speed lines ride with the player's
// camera, so they fill the picture wherever the shot is.
class ControllerEffects {
public:
    // Blue-white flames bursting round the bike: a nitrous bottle picked up.
    static engine::ParticleSettings Boost();
    // Gold and green sparkles rising off the bike: a checkpoint passed.
    static engine::ParticleSettings CheckPoint();
    // A violet shell that swells and slows: a magnet picked up.
    static engine::ParticleSettings Magnet();
    // A pop of paper bits: a gift picked up.
    static engine::ParticleSettings Gift();
    // The bike going up: a big fireball thrown out in every direction.
    static engine::ParticleSettings CarExplosion();
    // One of the two finish-line confetti cannons.
    static engine::ParticleSettings ConfettiCannon();
    // Streaks rushing past the camera from the middle of the picture during a boost.
    static engine::ParticleSettings SpeedLines();

    // Makes every effect, fills particles and speedEffect, and puts the camera-borne ones
    // under playerCamera. Every effect starts still: the controller plays them.
    static void Build(ControllerManager::Particles& particles,
                      engine::Ref<engine::ParticleSystem>& speedEffect,
                      engine::Transform& playerCamera);
};
