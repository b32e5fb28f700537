#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonReader;
class TimelineAsset;

// Timelines from content files. A file holds an optional "name" and "duration" and a list
// of "tracks"; each track has a "type" (Activation, Transform, CameraShot, Signal, Audio,
// Letterbox), an optional "name", "binding" and "muted", and the content of its type:
//
//   {"type": "Activation", "binding": "Cameras/Dolly", "postPlayback": "Revert",
//    "clips": [{"start": 0, "duration": 4}]}
//   {"type": "Transform", "binding": "Drone", "worldSpace": false,
//    "position": [{"time": 0, "value": [0, 5, 0], "ease": "EaseInOut"}],
//    "rotation": [{"time": 0, "euler": [0, 90, 0]}], "scale": [...]}
//   {"type": "CameraShot", "shots": [{"camera": "Cameras/Dolly", "start": 0, "duration": 4,
//    "easeIn": 0, "easeOut": 0}]}
//   {"type": "Signal", "signals": [{"time": 2, "name": "Boom"}]}
//   {"type": "Audio", "sounds": [{"start": 1, "clip": "explosion", "volume": 0.8}]}
//   {"type": "Letterbox", "clips": [{"start": 0, "duration": 6}]}
//
// Eases are Linear, EaseIn, EaseOut, EaseInOut, Step. A file with any fault loads nothing:
// every fault is logged with the file and the place, and the caller gets none. A sound
// whose clip cannot be loaded is left out (the clip library has logged it).
class TimelineLoader {
public:
    // "Timelines/Intro" is Resources/Timelines/Intro.json.
    static std::shared_ptr<TimelineAsset> Load(std::string_view resourcePath);
    static std::shared_ptr<TimelineAsset> FromJson(const JsonReader& root, std::string name);
};

}  // namespace engine
