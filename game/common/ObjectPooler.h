#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace MyPooler {

// Ready-made, inactive copies of templates grouped by tag, so that objects that come and go
// often are reused instead of built and destroyed. All copies are made when the pooler is
// created; handing out and taking back only activate, move and deactivate them. Configure
// the fields before the pooler's object becomes active.
class ObjectPooler : public engine::Component {
public:
    struct Pool {
        std::string tag;           // unique among the pools
        std::string templateName;  // the template the pool holds copies of
        std::int32_t amount = 0;   // copies made at creation
        bool shouldExpandPool = true;
        // Growing stops once the pooler-wide extensionSize reaches it; 0 or less: no limit.
        std::int32_t extensionLimit = 0;
    };

    static inline engine::Ref<ObjectPooler> _instance;

    bool isDebug = false;  // write the diagnostic log lines
    bool shouldDestroyOnLoad = false;
    std::int32_t extensionSize = 0;  // objects made by growing, over all pools together
    std::vector<Pool> pools;
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> parents;
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>, std::less<>> poolDictionary;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> activeObjects;
    // DiscardToPool of every handed-out pooled object, keyed by its component.
    engine::Event<> onResetPools;

    // The live pooler; without one, a new object "ObjectPooler" with an empty pooler.
    static ObjectPooler& Instance();

    // The head of the tag's queue (or a new copy when the pool may grow), active and placed;
    // null when the tag has no pool or the pool is exhausted.
    engine::GameObject* GetFromPool(std::string_view tag, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    // Queues o again, inactive. Each handed-out object is returned once: the pooler does not
    // check where o came from.
    void ReturnToPool(std::string_view tag, engine::GameObject& o);
    void ResetPool(std::string_view tag);
    void ResetAllPools();

    // Becomes the live pooler (the last one created wins) and fills the pools.
    void Awake() override;

private:
    void CreatePools();
    engine::GameObject* IncrementPool(const Pool& p);
    // The first live object of the queue; entries whose object was destroyed are dropped.
    static engine::GameObject* TakeLive(std::deque<engine::Ref<engine::GameObject>>& queue);
    void Debug(const std::string& text) const;
};

}  // namespace MyPooler
