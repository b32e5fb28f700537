/*
 * Shows the coin count and opens the store from two buttons. Start does the wiring once: it
 * subscribes to the wallet, writes the present count and binds both clicks. After that the
 * wallet's change event keeps the text current through OnCurrencyUpdated. Each click goes through
 * ShowStore with its own source tag.
 */
#include "game/ui/menus/HeaderUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/VirtualCurrency.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;

namespace {

void ShowStore(std::string_view fromScreen) {
    PlayButtonClick();
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(UIManager::Menus::Store, true, fromScreen, true);
}

}  // namespace

void HeaderUI::Start() {
    Text* coins = text_Coins.TryGet();
    if (VirtualCurrency* wallet = VirtualCurrency::instance.TryGet()) {
        // Keyed to this header, so a wallet that outlives the menu scene drops it.
        wallet->Events().onValueChange.AddListener(
            *this,
            [this](CurrencyType type, std::int32_t value) { OnCurrencyUpdated(type, value); });
        // The listener only hears later changes, so the count of this moment is read here.
        if (coins) coins->SetText(std::to_string(VirtualCurrency::GetCurrency(CurrencyType::Coin)));
    } else if (coins) {
        coins->SetText("");
    }

    // Without a store in the scene the count is only a count.
    const UIManager* ui = UIManager::instance.TryGet();
    // Without a store the coin button stays visible but cannot be pressed, while the store button
    // is hidden altogether.
    const bool store = ui && ui->HasMenu(UIManager::Menus::Store);
    if (Button* coin = button_Coin.TryGet()) {
        coin->onClick.AddListener(*this, [this] { OnClickCoinsButton(); });
        coin->SetInteractable(store);
    }
    if (Button* more = button_Store.TryGet()) {
        more->onClick.AddListener(*this, [this] { OnClickStoreButton(); });
        more->gameObject().SetActive(store);
    }
}

void HeaderUI::OnClickCoinsButton() {
    ShowStore("Header_Coins");
}

void HeaderUI::OnClickStoreButton() {
    ShowStore("MM");
}

void HeaderUI::OnCurrencyUpdated(CurrencyType type, std::int32_t value) {
    // The event carries each currency's changes, so another currency's value must not overwrite
    // the coin text.
    if (type != CurrencyType::Coin) return;
    if (Text* coins = text_Coins.TryGet()) coins->SetText(std::to_string(value));
}
