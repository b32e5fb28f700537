/*
 * Finds the current engine's dispatcher, testing that an engine exists before asking for its
 * system.
 */
#include "engine/platform/MainThreadSystem.h"

namespace engine {

MainThreadDispatcher* MainThreadSystem::Current() {
    if (!Engine::Exists()) return nullptr;
    auto* system = Engine::Current().GetSystem<MainThreadSystem>();
    return system ? &system->dispatcher() : nullptr;
}

}  // namespace engine
