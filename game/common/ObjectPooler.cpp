/*
 * Keeps a queue of idle objects for each tag and hands them out on request. CreatePools fills the
 * queues on waking; GetFromPool takes from the front, or instantiates a copy where the pool may
 * grow, and lists the object as active; ReturnToPool puts it back at the end. While out, an
 * object's IPooledObject component listens to onResetPools, which is how ResetAllPools reaches it,
 * whereas ResetPool walks one tag's active list.
 */
#include "game/common/ObjectPooler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/common/IPooledObject.h"

using namespace engine;

namespace MyPooler {

ObjectPooler& ObjectPooler::Instance() {
    // The new component's Awake sets _instance, and the return below depends on that having
    // happened inside AddComponent.
    if (!_instance) GameObject::Create("ObjectPooler").AddComponent<ObjectPooler>();
    return *_instance;
}

void ObjectPooler::Awake() {
    _instance = this;
    // The pool holders are created as children of this object, so they survive scene loads
    // together with it.
    if (!shouldDestroyOnLoad) DontDestroyOnLoad(gameObject());
    CreatePools();
}

void ObjectPooler::CreatePools() {
    parents.clear();
    poolDictionary.clear();
    activeObjects.clear();
    for (const Pool& pool : pools) {
        if (poolDictionary.contains(pool.tag)) {
            Log::Error("ObjectPooler: the pool tag '" + pool.tag +
                       "' is declared more than once; only its first pool is used.");
            continue;
        }
        GameObject& holder = GameObject::Create(pool.tag + "_Pool", &transform());
        parents[pool.tag] = &holder.transform();
        activeObjects[pool.tag] = {};
        std::deque<Ref<GameObject>> queue;
        for (std::int32_t i = 0; i < pool.amount; ++i) {
            GameObject* copy = Templates::Instantiate(pool.templateName, &holder.transform());
            if (!copy) break;  // an unknown template, already reported
            copy->SetActive(false);
            queue.emplace_back(copy);
        }
        // Stored even when empty: the tag then counts as known, and GetFromPool can go on to grow
        // the pool.
        poolDictionary[pool.tag] = std::move(queue);
    }
}

// Drops references to destroyed objects for good as it goes: from dead, dead, A, B it returns A
// and leaves B.
GameObject* ObjectPooler::TakeLive(std::deque<Ref<GameObject>>& queue) {
    while (!queue.empty()) {
        Ref<GameObject> head = queue.front();
        queue.pop_front();
        if (head) return head.TryGet();
    }
    return nullptr;
}

// The copy joins no queue here. It enters one when it is returned, so the pool keeps it for later
// requests.
GameObject* ObjectPooler::IncrementPool(const Pool& p) {
    auto holder = parents.find(p.tag);
    Transform* parent = holder == parents.end() ? nullptr : holder->second.TryGet();
    GameObject* copy = Templates::Instantiate(p.templateName, parent);
    if (!copy) return nullptr;
    Debug(p.tag + " pool incremented!");
    ++extensionSize;
    return copy;
}

// Null is an ordinary answer that callers must handle: the tag is unknown, the empty pool may not
// grow, the limit is reached, or the template cannot be instantiated.
GameObject* ObjectPooler::GetFromPool(std::string_view tag, const Vector3& position,
                                      const Quaternion& rotation) {
    auto queue = poolDictionary.find(tag);
    if (queue == poolDictionary.end()) {
        Debug("Pool tag not found!");
        return nullptr;
    }
    GameObject* obj = TakeLive(queue->second);
    if (!obj) {
        const std::string name(tag);
        auto pool =
            std::find_if(pools.begin(), pools.end(), [&](const Pool& p) { return p.tag == tag; });
        if (pool == pools.end() || !pool->shouldExpandPool) {
            Debug("You have no object left on your pool: " + name + ".");
            return nullptr;
        }
        // A limit of 0 or less means unlimited growth.
        if (pool->extensionLimit > 0 && pool->extensionLimit <= extensionSize) {
            Debug("You have no room left for extension on your pool: " + name + ".");
            return nullptr;
        }
        obj = IncrementPool(*pool);
        if (!obj) return nullptr;
    }
    // Activation code runs at the object's previous place, before the move.
    obj->SetActive(true);
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    if (auto* pooled = obj->GetComponent<IPooledObject>()) {
        pooled->OnRequestedFromPool();
        // Listeners belong to a Component, which IPooledObject is not, hence the cast.
        // ReturnToPool removes the listener by the same owner and name, so the two strings must
        // match.
        if (auto* owner = dynamic_cast<Component*>(pooled))
            onResetPools.AddListener(*owner, "DiscardToPool",
                                     [pooled] { pooled->DiscardToPool(); });
    }
    activeObjects[std::string(tag)].emplace_back(obj);
    return obj;
}

void ObjectPooler::ReturnToPool(std::string_view tag, GameObject& o) {
    auto queue = poolDictionary.find(tag);
    if (queue == poolDictionary.end()) {
        Debug("Pool tag not found!");
        return;
    }
    auto& active = activeObjects[std::string(tag)];
    auto it = std::find_if(active.begin(), active.end(),
                           [&](const Ref<GameObject>& a) { return a == &o; });
    if (it != active.end()) active.erase(it);
    // Added at the end while requests take from the front, so the object idle longest is reused
    // first.
    queue->second.emplace_back(&o);
    o.SetActive(false);
    if (onResetPools.listenerCount() == 0) return;
    if (auto* pooled = o.GetComponent<IPooledObject>())
        if (auto* owner = dynamic_cast<Component*>(pooled))
            onResetPools.RemoveListener(*owner, "DiscardToPool");
}

void ObjectPooler::ResetPool(std::string_view tag) {
    if (!poolDictionary.contains(tag)) {
        Debug("Couldn't reset the pool '" + std::string(tag) + "': Pool tag not found!");
        return;
    }
    // Each discard comes back through ReturnToPool and shortens the live list.
    const std::vector<Ref<GameObject>> snapshot = activeObjects[std::string(tag)];
    for (const Ref<GameObject>& obj : snapshot) {
        // An object may have been destroyed while active, or by an earlier discard in this loop.
        if (!obj) continue;
        // An object without an IPooledObject component cannot discard itself and stays handed out.
        if (auto* pooled = obj->GetComponent<IPooledObject>()) pooled->DiscardToPool();
    }
}

void ObjectPooler::ResetAllPools() {
    if (onResetPools.listenerCount() > 0) onResetPools.Invoke();
}

void ObjectPooler::Debug(const std::string& text) const {
    if (isDebug) Log::Info(text);
}

}  // namespace MyPooler
