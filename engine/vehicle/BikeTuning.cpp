/*
 * Turns a bike's JSON document into a BikeTuning. Load opens the resource and hands it to Read,
 * which starts from the struct's defaults and lets one reader per section overwrite the fields the
 * document gives. A reader that meets a value out of range records a fault and carries on, so one
 * load can report several. What Read returns is therefore fit for use only once the reader's Ok
 * has been checked, as Load does.
 */
#include "engine/vehicle/BikeTuning.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"

namespace engine {
namespace {

// A field every reader below may leave out keeps the default it was given.
float Positive(const JsonReader& r, std::string_view key, float fallback) {
    float value = r.Float(key, fallback);
    // Written as a negation so that NaN, which fails every such comparison, is a fault too. The
    // bad value is still returned; it is the recorded fault that makes Load give none.
    if (r.Has(key) && !(value > 0)) r.Fail(key, "must be above 0");
    return value;
}

float NotNegative(const JsonReader& r, std::string_view key, float fallback) {
    float value = r.Float(key, fallback);
    if (r.Has(key) && !(value >= 0)) r.Fail(key, "must be 0 or more");
    return value;
}

float Share(const JsonReader& r, std::string_view key, float fallback) {
    float value = r.Float(key, fallback);
    // Both ends are allowed: 0 and 1 pass, 1.2 is a fault.
    if (r.Has(key) && !(value >= 0 && value <= 1)) r.Fail(key, "must be from 0 to 1");
    return value;
}

Vector3 Vector(const JsonReader& r, std::string_view key, Vector3 fallback) {
    if (!r.Has(key)) return fallback;
    std::vector<JsonReader> items = r.Array(key);
    // The count is checked before any item is indexed: [0, 0.6] records a fault and gives the
    // fallback.
    if (items.size() != 3) {
        r.Fail(key, "expected three numbers [x, y, z]");
        return fallback;
    }
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat()};
}

void ReadChassis(const JsonReader& r, BikeTuning::Chassis& c) {
    c.mass = Positive(r, "mass", c.mass);
    c.centerOfMass = Vector(r, "centerOfMass", c.centerOfMass);
    c.inertia = Vector(r, "inertia", c.inertia);
    // Vector checks only the count, so the range is tested here; one axis at 0 is enough to fail.
    if (!(c.inertia.x > 0 && c.inertia.y > 0 && c.inertia.z > 0))
        r.Fail("inertia", "each axis must be above 0");
    c.colliderCenter = Vector(r, "colliderCenter", c.colliderCenter);
    c.colliderSize = Vector(r, "colliderSize", c.colliderSize);
    if (!(c.colliderSize.x > 0 && c.colliderSize.y > 0 && c.colliderSize.z > 0))
        r.Fail("colliderSize", "each axis must be above 0");
    c.angularDrag = NotNegative(r, "angularDrag", c.angularDrag);
}

void ReadWheels(const JsonReader& r, BikeTuning::Wheels& w) {
    w.radius = Positive(r, "radius", w.radius);
    w.halfTrack = Positive(r, "halfTrack", w.halfTrack);
    w.frontAxle = r.Float("frontAxle", w.frontAxle);
    w.rearAxle = r.Float("rearAxle", w.rearAxle);
    // Checked on the merged values, so a file that gives only one axle is held against the other's
    // default: frontAxle -0.8 alone fails against rearAxle -0.7. This keeps wheelbase() above 0.
    if (!(w.frontAxle > w.rearAxle)) r.Fail("frontAxle", "must lie ahead of rearAxle");
    w.mountHeight = Positive(r, "mountHeight", w.mountHeight);
    w.probeRadius = Positive(r, "probeRadius", w.probeRadius);
    // A radius of 0.08 given alone fails here, since probeRadius keeps its default of 0.1.
    if (w.probeRadius > w.radius) r.Fail("probeRadius", "must not exceed the wheel radius");
    // These fields are nested in the struct, but their keys lie flat in the wheels section.
    WheelSuspension& s = w.suspension;
    s.suspensionDistance = Positive(r, "suspensionDistance", s.suspensionDistance);
    s.suspensionSpring.spring = Positive(r, "spring", s.suspensionSpring.spring);
    s.suspensionSpring.damper = NotNegative(r, "damper", s.suspensionSpring.damper);
    s.suspensionSpring.targetPosition =
        Share(r, "targetPosition", s.suspensionSpring.targetPosition);
    w.dampingRatio = NotNegative(r, "dampingRatio", w.dampingRatio);
    w.bumpRecovery = NotNegative(r, "bumpRecovery", w.bumpRecovery);
    w.springLimit = Positive(r, "springLimit", w.springLimit);
}

void ReadEngine(const JsonReader& r, BikeTuning::Engine& e) {
    e.topSpeedKmh = Positive(r, "topSpeedKmh", e.topSpeedKmh);
    e.driveForce = Positive(r, "driveForce", e.driveForce);
    e.curveExponent = Positive(r, "curveExponent", e.curveExponent);
    e.reverseForce = NotNegative(r, "reverseForce", e.reverseForce);
    e.reverseTopSpeedKmh = Positive(r, "reverseTopSpeedKmh", e.reverseTopSpeedKmh);
    e.coastDeceleration = NotNegative(r, "coastDeceleration", e.coastDeceleration);
    if (r.Has("gears")) {
        // A given list replaces the default gears rather than adding to them.
        e.gears.clear();
        for (const JsonReader& g : r.Array("gears")) e.gears.push_back(g.AsFloat());
        // The empty test must come first, because front and back are undefined on an empty vector.
        // The last gear must equal 1 so that the bands reach the top speed; a single gear of 1
        // passes.
        bool rising = !e.gears.empty() && e.gears.front() > 0 && e.gears.back() == 1.0f;
        // Each gear must exceed the one before it: {0.5, 0.5, 1} fails at i = 1.
        for (std::size_t i = 1; i < e.gears.size(); ++i)
            rising = rising && e.gears[i] > e.gears[i - 1];
        if (!rising) r.Fail("gears", "must rise from above 0 to exactly 1");
    }
    e.idleRpm = Positive(r, "idleRpm", e.idleRpm);
    e.redlineRpm = Positive(r, "redlineRpm", e.redlineRpm);
    // Compared after both are read, so raising idleRpm alone to the default redline of 9500 is a
    // fault.
    if (!(e.redlineRpm > e.idleRpm)) r.Fail("redlineRpm", "must be above idleRpm");
}

void ReadBrakes(const JsonReader& r, BikeTuning::Brakes& b) {
    b.deceleration = Positive(r, "deceleration", b.deceleration);
    b.handbrakeDeceleration = NotNegative(r, "handbrakeDeceleration", b.handbrakeDeceleration);
}

void ReadHandling(const JsonReader& r, BikeTuning::Handling& h) {
    h.grip = Positive(r, "grip", h.grip);
    h.handbrakeSideResponse = NotNegative(r, "handbrakeSideResponse", h.handbrakeSideResponse);
    h.steerAngle = Positive(r, "steerAngle", h.steerAngle);
    h.highSpeedSteerAngle = Positive(r, "highSpeedSteerAngle", h.highSpeedSteerAngle);
    // One test covers both angles, and 90 itself is already too much. Either one is reported under
    // steerAngle.
    if (h.steerAngle >= 90 || h.highSpeedSteerAngle >= 90)
        r.Fail("steerAngle", "steering angles must stay below 90");
    h.yawResponse = Positive(r, "yawResponse", h.yawResponse);
    h.handbrakeYawBoost = Positive(r, "handbrakeYawBoost", h.handbrakeYawBoost);
    h.maxLean = Positive(r, "maxLean", h.maxLean);
    if (h.maxLean >= 90) r.Fail("maxLean", "must stay below 90");
    h.leanSmoothing = NotNegative(r, "leanSmoothing", h.leanSmoothing);
    h.downForce = NotNegative(r, "downForce", h.downForce);
}

void ReadBalance(const JsonReader& r, BikeTuning::Balance& b) {
    b.uprightStiffness = NotNegative(r, "uprightStiffness", b.uprightStiffness);
    b.uprightDamping = NotNegative(r, "uprightDamping", b.uprightDamping);
    b.airUprightStiffness = NotNegative(r, "airUprightStiffness", b.airUprightStiffness);
    b.airUprightDamping = NotNegative(r, "airUprightDamping", b.airUprightDamping);
    b.wheelieHeight = NotNegative(r, "wheelieHeight", b.wheelieHeight);
    b.stoppieHeight = NotNegative(r, "stoppieHeight", b.stoppieHeight);
    b.wheelieLimit = Positive(r, "wheelieLimit", b.wheelieLimit);
    b.pitchDamping = NotNegative(r, "pitchDamping", b.pitchDamping);
}

void ReadAir(const JsonReader& r, BikeTuning::Air& a) {
    a.pitchRate = NotNegative(r, "pitchRate", a.pitchRate);
    a.pitchResponse = NotNegative(r, "pitchResponse", a.pitchResponse);
    a.yawRate = NotNegative(r, "yawRate", a.yawRate);
    a.landingAssist = NotNegative(r, "landingAssist", a.landingAssist);
    a.landingAssistDistance = NotNegative(r, "landingAssistDistance", a.landingAssistDistance);
}

void ReadNitrous(const JsonReader& r, BikeTuning::Nitrous& n) {
    n.tank = Positive(r, "tank", n.tank);
    n.consumptionRate = NotNegative(r, "consumptionRate", n.consumptionRate);
    n.regenRate = NotNegative(r, "regenRate", n.regenRate);
    n.speedMultiplier = NotNegative(r, "speedMultiplier", n.speedMultiplier);
    n.topSpeedGain = NotNegative(r, "topSpeedGain", n.topSpeedGain);
}

void ReadSound(const JsonReader& r, BikeTuning::Sound& s) {
    s.idlePitch = Positive(r, "idlePitch", s.idlePitch);
    s.redlinePitch = Positive(r, "redlinePitch", s.redlinePitch);
}

// Works from a table of keys and pointers into d, each number being written through its pointer,
// so a new figure needs only another pair.
void ReadDeclared(const JsonReader& r, BikeTuning::Declared& d) {
    // Required: a bike that does not say what it does cannot be measured against it.
    for (auto [key, field] : {std::pair{"topSpeedKmh", &d.topSpeedKmh},
                              std::pair{"zeroTo100Seconds", &d.zeroTo100Seconds},
                              std::pair{"brakingDistance100m", &d.brakingDistance100m},
                              std::pair{"nitrousSeconds", &d.nitrousSeconds}}) {
        *field = r.Float(key);
        // An absent key skips this test, so that it is not also reported as out of range.
        if (r.Has(key) && !(*field > 0)) r.Fail(key, "must be above 0");
    }
}

// Runs a section's reader only if the document has that section, and otherwise leaves its defaults
// untouched. Section is deduced from both the struct and the reader, so pairing a struct with
// another section's reader does not compile.
template <class Section>
void ReadSection(const JsonReader& root, std::string_view key, Section& section,
                 void (*read)(const JsonReader&, Section&)) {
    if (root.Has(key)) read(root.Object(key), section);
}

}  // namespace

BikeTuning BikeTuning::Read(const JsonReader& root) {
    BikeTuning t;
    // The order of the sections is free, since no reader looks outside its own struct.
    ReadSection(root, "chassis", t.chassis, ReadChassis);
    ReadSection(root, "wheels", t.wheels, ReadWheels);
    ReadSection(root, "engine", t.engine, ReadEngine);
    ReadSection(root, "brakes", t.brakes, ReadBrakes);
    ReadSection(root, "handling", t.handling, ReadHandling);
    ReadSection(root, "balance", t.balance, ReadBalance);
    ReadSection(root, "air", t.air, ReadAir);
    ReadSection(root, "nitrous", t.nitrous, ReadNitrous);
    ReadSection(root, "sound", t.sound, ReadSound);
    // Called without ReadSection, so the required figures are asked for even when the whole
    // section is absent.
    ReadDeclared(root.Object("declared"), t.declared);
    return t;
}

std::optional<BikeTuning> BikeTuning::Load(std::string_view name) {
    JsonReader root = JsonReader::FromResource("Vehicles/" + std::string(name));
    BikeTuning tuning = Read(root);
    // Tested only after the whole document is read, so the faults of all sections are logged
    // together and a faulty tuning is not returned.
    if (!root.Ok()) {
        for (const std::string& error : root.Errors()) Log::Error(error);
        return std::nullopt;
    }
    // The name comes from the caller, not the document, so a tuning taken straight from Read has
    // an empty one.
    tuning.name = std::string(name);
    return tuning;
}

}  // namespace engine
