#include "game/boot/ProcessManagers.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdNetworkHost.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingScreenLayout.h"
#include "game/boot/LoadingUI.h"
#include "game/common/DoNotDestroyOnLoad.h"
#include "game/common/MyFirebaseManager.h"
#include "game/common/SoundManager.h"
#include "game/data/MyIAPManager.h"
#include "game/data/VirtualCurrency.h"

namespace {

template <class Manager>
void CreateKept(const char* objectName) {
    if (Manager::instance) return;
    engine::GameObject& object = engine::GameObject::Create(objectName);
    object.AddComponent<DoNotDestroyOnLoad>();
    object.AddComponent<Manager>();
}

}  // namespace

void ProcessManagers::Create(const DesktopAdNetworkConfig& ads) {
    // The ledger first: unlock rules read it, and the wallet's first grant may run soon.
    CreateKept<MyIAPManager>("My IAP Manager");
    CreateKept<VirtualCurrency>("Virtual Currency");
    CreateKept<MyFirebaseManager>("My Firebase Manager");
    if (!SoundManager::instance) SoundManager::Create();
    // The network before the ad manager: creating the manager initialises it at once.
    if (!AdNetworkHost::instance)
        engine::GameObject::Create("Ad Network").AddComponent<AdNetworkHost>(ads);
    CreateKept<PellarisSDK>("Pellaris SDK");
    CreateKept<MyAdsManager>("My Ads Manager");
    // Every scene change goes through it, so it must exist before the first one.
    if (!LoadingUI::instance) LoadingScreenLayout::Build();
}
