#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

enum class CurrencyType;

// The coin header over the menus: the wallet's coin count, kept up to date from the moment
// it starts, and two ways into the store.
class HeaderUI : public engine::Component {
public:
    engine::Ref<engine::Button> button_Coin;
    engine::Ref<engine::Button> button_Store;
    engine::Ref<engine::Text> text_Coins;

    void OnClickCoinsButton();
    void OnClickStoreButton();
    // The wallet's change event; other currencies leave the count alone.
    void OnCurrencyUpdated(CurrencyType type, std::int32_t value);

    void Start() override;
};
