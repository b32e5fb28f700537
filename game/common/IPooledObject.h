#pragma once

namespace MyPooler {

// A component of a pooled object that wants to know when it is handed out, and that can
// send its object back by itself (every handed-out one at once on ResetAllPools).
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnRequestedFromPool() = 0;
    virtual void DiscardToPool() = 0;
};

}  // namespace MyPooler
