#include "game/ui/panels/fillImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenFill.h"

using namespace engine;

namespace {

void Fill(const Ref<Image>& image, float seconds) {
    if (Image* i = image.TryGet()) TweenFill::Run(*i, 1, seconds);
}

}  // namespace

void fillImage::OnEnable() {
    // Steps left from an earlier showing would run early against this one.
    CancelInvoke();
    Invoke("FillFirst", 2, [this] { Fill(image_First, 1); });
    Invoke("FillSecond", 4, [this] { Fill(image_Second, 2); });
    Invoke("HideObject", 8, [this] {
        if (GameObject* object = objectToHide.TryGet()) object->SetActive(false);
    });
}
