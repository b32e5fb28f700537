/*
 * Ages particles, emits new ones and resolves their hits through a caster. Simulate records the
 * emitter pose, ages the living, then emits through EmitOverInterval and Spawn, which brings each
 * newborn up to the end of the step by itself. Collide then casts from a particle's
 * checkedPosition to its position. Particles are stored in the system's own space, world or
 * emitter-local, and converted to world space for casting. Removal swaps in the last particle, so
 * indices and order may change in either pass.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleCollisionRegistry.h"

namespace engine {
namespace {

// How far off a surface a bouncing particle is put, so that its next cast starts clear.
constexpr float kSkin = 1e-3f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// A share 0..1; false when it was not a number at all.
bool ToShare(float& value) {
    if (std::isnan(value)) {
        value = 0;
        return false;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    return true;
}

struct Bounced {
    Vector3 position, velocity;  // world space
};

// The particle is put back where it met the surface, just off it, with the speed into the
// surface turned round and scaled by bounce, and all of it scaled by 1 - dampen.
Bounced Bounce(const ParticleCollisionSettings& c, const ParticleHit& hit, const Vector3& from,
               const Vector3& to, Vector3 velocity) {
    const float along = std::isfinite(hit.fraction) ? std::clamp(hit.fraction, 0.0f, 1.0f) : 0;
    const float into = glm::dot(velocity, hit.normal);
    // Only motion into the surface is turned; a particle already leaving keeps its direction. With
    // bounce 0.5, velocity (3, -4, 0) on normal (0, 1, 0) has into = -4, gains 6 along the normal
    // and becomes (3, 2, 0) before dampen.
    if (into < 0) velocity -= hit.normal * (into * (1 + c.bounce));
    return {from + (to - from) * along + hit.normal * kSkin, velocity * (1 - c.dampen)};
}

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleSettings settings) {
    SetSettings(std::move(settings));
}

void ParticleSimulation::SetSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    settings_.duration = std::max(settings_.duration, 1e-3f);
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    // GradientAt walks the keys in order and needs them sorted by time.
    std::sort(settings_.colorOverLifetime.begin(), settings_.colorOverLifetime.end(),
              [](const auto& a, const auto& b) { return a.time < b.time; });
    random_.Seed(settings_.seed);

    ParticleCollisionSettings& c = settings_.collision;
    // A single & so that both calls run; && would leave dampen unclamped when bounce was not a
    // number.
    bool numbers = ToShare(c.bounce) & ToShare(c.dampen);
    if (!std::isfinite(c.radius)) {
        numbers = false;
        c.radius = 0;
    }
    if (!numbers)
        Log::Warning(
            "ParticleSimulation: a collision bounce, dampen or radius was not a finite "
            "number; 0 is used instead");
    c.radius = std::max(c.radius, 0.0f);
    c.maxCastsPerStep = std::max(c.maxCastsPerStep, 0);
    UpdateRegistration();
}

void ParticleSimulation::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    rateAccumulator_ = 0;
}

void ParticleSimulation::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSimulation::Clear() {
    particles_.clear();
}

void ParticleSimulation::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0, Vec3::zero);
}

// Linear between neighbouring keys and held flat outside them. With keys at 0.35 (alpha 0.9) and 1
// (alpha 0), t = 0.675 gives f = 0.5 and alpha 0.45.
Vector4 ParticleSimulation::GradientAt(float t) const {
    const auto& keys = settings_.colorOverLifetime;
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return keys[i - 1].color + (keys[i].color - keys[i - 1].color) * f;
        }
    }
    return keys.back().color;
}

// gravity must already be in the space the particle is stored in. Velocity is updated before
// position, and drag is an exponential, so two half steps shrink a velocity by the same factor as
// one whole step.
void ParticleSimulation::Age(Particle& p, float dt, const Vector3& gravity) const {
    p.age += dt;
    p.velocity += gravity * dt;
    p.velocity *= std::exp(-settings_.drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.color = p.startColor * GradientAt(t);
    p.size = p.startSize * (1 + (settings_.sizeAtDeath - 1) * t);
}

void ParticleSimulation::Spawn(float age, const Vector3& emitterOffset) {
    if (int(particles_.size()) >= settings_.maxParticles) return;
    const ParticleSettings& s = settings_;
    Vector3 position(0), direction(0, 0, 1);
    switch (s.shape) {
        case EmitterShape::Point:
            direction = random_.OnUnitSphere();
            break;
        case EmitterShape::Sphere:
            position = random_.InsideUnitSphere() * s.radius;
            // At the very centre there is no outward direction to normalize (radius 0 puts each
            // particle there), so a random one is used.
            direction =
                glm::length(position) > 1e-6f ? glm::normalize(position) : random_.OnUnitSphere();
            break;
        case EmitterShape::Cone: {
            float spread = std::tan(std::clamp(s.coneAngle, 0.0f, 89.0f) * Math::Deg2Rad);
            float angle = random_.Range(0, 6.2831853f);
            // The square root spreads births evenly over the disc. The same disc point sets the
            // lean, so a particle at the rim leaves at the full coneAngle and one at the centre
            // straight along +Z, even when radius is 0.
            float along = std::sqrt(random_.Value());
            Vector2 disc(std::cos(angle) * along, std::sin(angle) * along);
            position = Vector3(disc * s.radius, 0);
            direction = glm::normalize(Vector3(disc * spread, 1));
            break;
        }
        case EmitterShape::Box:
            position = Vector3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f),
                               random_.Range(-0.5f, 0.5f)) *
                       s.boxSize;
            break;
    }
    Particle p;
    p.velocity = direction * random_.Range(s.speed.min, s.speed.max);
    p.position = position;
    if (s.space == ParticleSpace::World) {
        p.position = Vector3(emitter_ * Vector4(position, 1)) + emitterOffset;
        p.velocity = glm::mat3(emitter_) * p.velocity + emitterVelocity_ * s.inheritVelocity;
    }
    // Set before the ageing below, so the first cast also covers the path flown between birth and
    // the end of the step.
    p.checkedPosition = p.position;
    const auto& colors = s.startColors;
    p.startColor = colors.empty() ? Vector4(1) : colors[random_.Next() % colors.size()];
    p.startSize = random_.Range(s.size.min, s.size.max);
    p.rotation = random_.Range(s.rotation.min, s.rotation.max);
    p.angularVelocity = random_.Range(s.angularVelocity.min, s.angularVelocity.max);
    p.lifetime = std::max(random_.Range(s.lifetime.min, s.lifetime.max), 1e-3f);
    // A particle born part-way through the step has already lived the rest of it.
    Vector3 gravity =
        s.space == ParticleSpace::World ? s.gravity : glm::inverse(glm::mat3(emitter_)) * s.gravity;
    // A zero step moves nothing but fills in color and size, which a particle born with age 0
    // would otherwise lack.
    Age(p, 0, gravity);
    if (age > 0) Age(p, age, gravity);
    if (p.age < p.lifetime) particles_.push_back(p);
}

// Emission for the part of a cycle between from and to (seconds into it). Births are
// spread over the interval, so a moving emitter leaves an even trail; laterInStep is how
// much of the frame's step still follows the interval, which those particles have lived too.
void ParticleSimulation::EmitOverInterval(float from, float to, float laterInStep) {
    // at is the birth time within the cycle. In world space the emitter has moved on since then,
    // so the offset puts the birth back where it was: at 10 m/s and an age of 0.02 s, 0.2 m
    // behind.
    auto birth = [&](float at) {
        float age = (to - at) + laterInStep;
        Spawn(age, settings_.space == ParticleSpace::World ? -emitterVelocity_ * age : Vec3::zero);
    };
    // Half-open, so a burst on the border between two intervals fires once.
    for (const ParticleBurst& burst : settings_.bursts)
        if (burst.time >= from && burst.time < to)
            for (int i = 0; i < burst.count; ++i) birth(burst.time);
    if (settings_.rateOverTime <= 0) return;
    float interval = 1 / settings_.rateOverTime;
    // The fraction of a particle left over carries to the next call. At 10 a second over 0 to
    // 0.25, 2.5 are owed: 2 are born, at 0.2 and 0.1, and 0.5 is kept.
    rateAccumulator_ += (to - from) * settings_.rateOverTime;
    int due = int(std::floor(rateAccumulator_));
    rateAccumulator_ -= float(due);
    // The newest birth was rateAccumulator_ intervals before the end of the interval.
    float newest = to - rateAccumulator_ * interval;
    for (int i = 0; i < due; ++i) birth(newest - float(i) * interval);
}

void ParticleSimulation::Simulate(float dt, const Matrix4x4& emitterToWorld) {
    if (dt <= 0) return;
    // The first call has no earlier pose; using the current one gives velocity 0 rather than a
    // jump from the origin.
    Vector3 previous = hasPose_ ? Vector3(emitter_[3]) : Vector3(emitterToWorld[3]);
    emitter_ = emitterToWorld;
    emitterVelocity_ = (Vector3(emitter_[3]) - previous) / dt;
    hasPose_ = true;

    Vector3 gravity = settings_.space == ParticleSpace::World
                          ? settings_.gravity
                          : glm::inverse(glm::mat3(emitter_)) * settings_.gravity;
    // The living age before anything is emitted, because Spawn ages newborns itself and they would
    // otherwise age twice.
    for (std::size_t i = 0; i < particles_.size();) {
        Age(particles_[i], dt, gravity);
        if (particles_[i].age >= particles_[i].lifetime) {
            // i stays put, since the particle moved in from the back has not been aged yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }

    if (!playing_) return;
    const float duration = settings_.duration;
    if (settings_.looping) {
        // A long step may cross the end of several cycles; each part emits its share.
        float remaining = dt;
        // The cap of 64 parts bounds the work when dt is huge next to duration. With duration 1,
        // time 0.9 and dt 0.25, the parts are 0.1 s with 0.15 s still to come, then 0.15 s from
        // time 0.
        for (int parts = 0; remaining > 0 && parts < 64; ++parts) {
            float step = std::min(remaining, duration - time_);
            remaining -= step;
            EmitOverInterval(time_, time_ + step, remaining);
            time_ += step;
            if (time_ >= duration) time_ = 0;
        }
    } else {
        float end = std::min(time_ + dt, duration);
        if (time_ < duration) EmitOverInterval(time_, end, dt - (end - time_));
        time_ = end;
        if (time_ >= duration && particles_.empty()) playing_ = false;
    }
}

// Collisions ------------------------------------------------------------------------------

ParticleSimulation::CollisionLink& ParticleSimulation::CollisionLink::operator=(
    const CollisionLink&) {
    // The simulation assigned to leaves the registry too, and must be given an owner again before
    // it collides.
    Leave();
    owner.Reset();
    return *this;
}

ParticleSimulation::CollisionLink::~CollisionLink() {
    Leave();
}

void ParticleSimulation::CollisionLink::Leave() {
    if (id != 0) ParticleCollisionRegistry::Remove(id);
    id = 0;
}

void ParticleSimulation::SetOwner(GameObject* owner) {
    link_.owner = Ref<GameObject>(owner);
    UpdateRegistration();
}

void ParticleSimulation::UpdateRegistration() {
    const bool wanted = settings_.collision.enabled && link_.owner;
    // Add runs only while id is 0, so a new owner or new settings while registered keep the same
    // id and place in the list.
    if (wanted && link_.id == 0) link_.id = ParticleCollisionRegistry::Add(*this);
    if (!wanted) link_.Leave();
}

int ParticleSimulation::Collide(ParticleCaster& caster) {
    // Cleared before the early returns, so a pass with nothing to do reports no old hits.
    events_.clear();
    casts_ = 0;
    const ParticleCollisionSettings& c = settings_.collision;
    if (!c.enabled || particles_.empty()) return 0;
    const bool local = settings_.space == ParticleSpace::Local;
    const Matrix4x4 toWorld = local ? emitter_ : Matrix4x4(1);
    const Matrix4x4 toSystem = local ? glm::inverse(emitter_) : Matrix4x4(1);
    // A collapsed (zero scale) or broken emitter pose has no way back into its own space.
    if (local && (!Finite(emitter_) || !Finite(toSystem))) return 0;

    const std::size_t count = particles_.size();
    std::size_t i = collisionCursor_ < count ? collisionCursor_ : 0;
    // looked bounds the pass to one turn round the particles, casts_ to the budget. With 5 moving
    // particles, a budget of 2 and no deaths, passes begin at 0, 2 and 4. A particle not reached
    // keeps its checkedPosition, so its next cast covers the whole path since.
    for (std::size_t looked = 0;
         looked < count && casts_ < c.maxCastsPerStep && !particles_.empty(); ++looked) {
        if (i >= particles_.size()) i = 0;
        Particle& p = particles_[i];
        // Whatever has not moved since its last check has nothing new to meet.
        if (p.checkedPosition == p.position) {
            ++i;
            continue;
        }
        const Vector3 from(toWorld * Vector4(p.checkedPosition, 1));
        const Vector3 to(toWorld * Vector4(p.position, 1));
        if (!Finite(from) || !Finite(to)) {
            ++i;
            continue;
        }
        ++casts_;
        ParticleHit hit;
        if (!caster.Cast(from, to, c.radius, hit) || !Finite(hit.point) || !Finite(hit.normal)) {
            p.checkedPosition = p.position;
            ++i;
            continue;
        }
        // Local particles are carried by their emitter as well.
        const Vector3 carried = local ? emitterVelocity_ : Vec3::zero;
        const Vector3 velocity = local ? glm::mat3(toWorld) * p.velocity + carried : p.velocity;
        events_.push_back({hit.point, hit.normal, velocity, hit.other, hit.collider});
        if (c.response == ParticleCollisionResponse::Die) {
            // The last particle takes this place and gets its turn now.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        const Bounced bounced = Bounce(c, hit, from, to, velocity);
        p.position = Vector3(toSystem * Vector4(bounced.position, 1));
        // Takes off the emitter's velocity added above before going back to the stored space; left
        // in, it would count twice, as the emitter carries the particle anyway.
        p.velocity = glm::mat3(toSystem) * (bounced.velocity - carried);
        p.checkedPosition = p.position;
        ++i;
    }
    // May equal the particle count; the next pass then starts at 0.
    collisionCursor_ = i;
    return casts_;
}

int ParticleSimulation::GetCollisionEvents(const GameObject& other,
                                           std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const ParticleCollisionEvent& e : events_)
        if (e.other.TryGet() == &other) out.push_back(e);
    return int(out.size());
}

}  // namespace engine
