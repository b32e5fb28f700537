#include "engine/timeline/TimelineSystem.h"

#include <algorithm>
#include <vector>

#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

// In the order they joined. Players leave when disabled, so nothing here outlives its engine.
std::vector<TimelinePlayer*>& Players() {
    static std::vector<TimelinePlayer*> players;
    return players;
}

}  // namespace

TimelineSystem* TimelineSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<TimelineSystem>() : nullptr;
}

TimelineSystem& TimelineSystem::Install(Engine& engine) {
    if (TimelineSystem* system = engine.GetSystem<TimelineSystem>()) return *system;
    return engine.AddSystem<TimelineSystem>();
}

void TimelineSystem::Animate() {
    // A copy: a signal's listener may start, stop or destroy players.
    std::vector<Ref<TimelinePlayer>> players(Players().begin(), Players().end());
    for (const Ref<TimelinePlayer>& player : players)
        if (TimelinePlayer* p = player.TryGet()) p->Tick();
}

void TimelineSystem::Add(TimelinePlayer& player) {
    auto& players = Players();
    if (std::find(players.begin(), players.end(), &player) == players.end())
        players.push_back(&player);
}

void TimelineSystem::Remove(TimelinePlayer& player) {
    std::erase(Players(), &player);
}

}  // namespace engine
