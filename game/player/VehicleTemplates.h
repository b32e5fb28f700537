#pragma once

struct VehicleProperties;

// The bikes of the vehicle catalogue as templates, one per entry, each named after the
// entry's playerVehicle and built from the tuning file of that name (Vehicles/<name>) and
// the bike templates' settings (Templates/Vehicles): the ridable bike of BikeBuilder with
// its visible model in the entry's paint, PlayerVehicle (nitrous from the tuning, the
// magnet, the effects anchor, the cinematic dolly paths, the visible and simulated wheels)
// and an Autopilot, switched on by Autopilot::enabledByCommandLine.
//
// An entry whose tuning or paint does not load is left out, with the reasons in the log
// (instantiating it then logs "Template not found"). Returns how many were registered.
int RegisterVehicleTemplates(const VehicleProperties& catalogue);
// The catalogue of GameSettings.
int RegisterVehicleTemplates();
