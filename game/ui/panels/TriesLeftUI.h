#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class TweenAnimation;
}  // namespace engine

// The banner shown after a crash with the tries that remain ("2 TRIES REMAINING"). Showing
// it plays its tween animations and those of its active children; hiding it rewinds them.
class TriesLeftUI : public engine::Component {
public:
    engine::Ref<engine::Text> text_TriesLeft;

    void Init(std::string_view msg);

    void OnEnable() override;
    void OnDisable() override;

private:
    // What the last showing played, so hiding rewinds exactly those.
    std::vector<engine::Ref<engine::TweenAnimation>> played_;
};
