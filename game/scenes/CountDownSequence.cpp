#include "game/scenes/CountDownSequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/CameraShotTrack.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/timeline/TransformTrack.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenFade.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/common/SoundManager.h"
#include "game/gameplay/CountDown.h"
#include "game/gameplay/CutScene.h"
#include "game/scenes/ControllerCameras.h"

using namespace engine;

namespace {

constexpr const char* kHeroCamera = "Hero Camera";
constexpr const char* kCraneCamera = "Crane Camera";
constexpr const char* kNumberKeys[] = {"Number 3", "Number 2", "Number 1"};
constexpr const char* kNumberTexts[] = {"3", "2", "1"};

// The shots look over the rider's head: the bike sits low in the picture, under the numbers.
const Vector3 kAimAtRider{0, 1.5f, 0};
// Places round the bike's start, in its own frame (+Z ahead).
const Vector3 kHeroFrom{-2.8f, 0.9f, 3.8f};
const Vector3 kHeroTo{2.4f, 1.4f, 3.6f};
const Vector3 kCraneFrom{3.0f, 4.8f, -8.5f};
const Vector3 kCraneTo{0.6f, 2.3f, -6.0f};
constexpr double kHeroEnd = 1.9;
constexpr double kCraneStart = 1.7;
// The crane shot blends into the chase camera over the last stretch, so the ride starts
// from the picture it will be played in.
constexpr double kIntoChase = 0.7;

constexpr float kNumberSize = 230;
constexpr float kRing = 320;  // across, before it swells

void PlaySound(const char* clip) {
    if (SoundManager* sound = SoundManager::instance.TryGet()) sound->PlaySound(clip);
}

template <class T>
T& Tween(GameObject& object, float duration, Ease ease) {
    T& tween = object.AddComponent<T>();
    tween.duration = duration;
    tween.ease = ease;
    tween.playOnEnable = true;
    return tween;
}

// A big number slamming in over a ring that swells and fades; the root is switched on to
// show it. fadeIn: it also fades in, over the first moment of the slam.
GameObject& Number(const UiBuilder& ui, RectTransform& parent, const std::string& name,
                   const std::string& text, const Color& tone, float slamFrom, bool fadeIn) {
    RectTransform& root = UiBuilder::Element(parent, name);
    root.Stretch();
    CanvasGroup& group = root.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    if (fadeIn) {
        TweenFade& in = Tween<TweenFade>(root.gameObject(), 0.12f, Ease::OutQuad);
        in.from = 0;
        in.to = 1;
    }

    RectTransform& ringRect = UiBuilder::Element(root, "Ring");
    ringRect.Place({0.5f, 0.5f}, {0, 0}, {kRing, kRing});
    Image& ring = ringRect.gameObject().AddComponent<Image>();
    const float radius = kRing * 0.5f;
    const int px = std::max(8, int(std::lround(radius * UiBuilder::SpriteScale())));
    ring.sprite = UiSprites::RoundedFrame(px, std::max(2, px / 9));
    ring.type = Image::Type::Sliced;
    ring.pixelsPerUnitMultiplier = float(px) / radius;
    ring.color = tone;
    ring.raycastTarget = false;
    TweenScale& swell = Tween<TweenScale>(ringRect.gameObject(), 0.75f, Ease::OutCubic);
    swell.from = {0.5f, 0.5f, 1};
    swell.to = {1.7f, 1.7f, 1};
    TweenFade& fade = Tween<TweenFade>(ringRect.gameObject(), 0.75f, Ease::InQuad);
    fade.from = 0.9f;
    fade.to = 0;

    Text& label = ui.Label(root, "Text", text, kNumberSize, tone);
    label.bold = true;
    label.wrap = false;
    label.outlineColor = Colors::Hex(0x0c1430);
    label.outlineWidth = 14;
    label.shadowColor = Color(0, 0, 0, 0.35f);
    label.shadowOffset = {0, -14};
    label.rectTransform().Stretch();
    TweenScale& slam = Tween<TweenScale>(label.gameObject(), 0.35f, Ease::OutBack);
    slam.from = {slamFrom, slamFrom, 1};
    slam.to = {1, 1, 1};

    root.gameObject().SetActive(false);
    return root.gameObject();
}

// "GO!" cuts in, stays up a moment after the count-down has ended, then fades and switches
// itself off.
GameObject& Go(const UiBuilder& ui, RectTransform& parent) {
    GameObject& go = Number(ui, parent, "GO", "GO!", ui.style().successTop, 2.6f, false);
    TweenFade& out = Tween<TweenFade>(go, 0.35f, Ease::InQuad);
    out.from = 1;
    out.to = 0;
    out.delay = 0.55f;
    out.onComplete.AddListener(go, [object = Ref<GameObject>(&go)] {
        if (GameObject* o = object.TryGet()) o->SetActive(false);
    });
    return go;
}

VirtualCamera& Shot(Transform& cameras, const char* name, const Vector3& at) {
    GameObject& object = GameObject::Create(name, &cameras);
    object.transform().SetLocalPosition(at);
    VirtualCamera& shot = object.AddComponent<VirtualCamera>();
    // The timeline drives them whatever their state: switched off and below the chase,
    // they never win the picture on their own.
    shot.priority = 0;
    shot.lookAtOffset = kAimAtRider;
    shot.lens.nearClipPlane = ControllerCameras::kNear;
    shot.lens.farClipPlane = ControllerCameras::kFar;
    object.SetActive(false);
    return shot;
}

}  // namespace

std::shared_ptr<const TimelineAsset> CountDownSequence::Timeline() {
    auto timeline = std::make_shared<TimelineAsset>("Start Count Down");
    for (int i = 0; i < 3; ++i)
        timeline->AddTrack<ActivationTrack>(kNumberTexts[i], kNumberKeys[i])
            .AddClip(i * kBeat, kBeat);
    SignalTrack& signals = timeline->AddTrack<SignalTrack>("Beeps");
    for (int i = 0; i < 4; ++i) signals.AddSignal(i * kBeat, kSignals[i]);

    const std::string hero = std::string("Cameras/") + kHeroCamera;
    const std::string crane = std::string("Cameras/") + kCraneCamera;
    timeline->AddTrack<TransformTrack>("Hero Move", hero)
        .AddPositionKey(0, kHeroFrom)
        .AddPositionKey(kHeroEnd, kHeroTo, EaseCurve::EaseInOut);
    timeline->AddTrack<TransformTrack>("Crane Move", crane)
        .AddPositionKey(kCraneStart, kCraneFrom)
        .AddPositionKey(kDuration, kCraneTo, EaseCurve::EaseOut);
    timeline->AddTrack<CameraShotTrack>("Shots")
        .AddShot(hero, 0, kHeroEnd)
        .AddShot(crane, kCraneStart, kDuration - kCraneStart, 0, kIntoChase);
    timeline->SetDuration(kDuration);
    return timeline;
}

CountDown& CountDownSequence::Build(RectTransform& hud, CameraBrain& brain) {
    const UiBuilder ui;
    RectTransform& numbers = UiBuilder::Element(hud, "Count Down Numbers");
    // Above the middle of the picture, clear of the bike the shots look at.
    numbers.Place({0.5f, 0.7f}, {0, 0}, {600, 380});
    const Color tones[] = {ui.style().dangerTop, ui.style().primary, ui.style().primaryTop};

    GameObject& object = GameObject::Create("Count Down");
    // Nothing in it wakes until the controller starts the count.
    object.SetActive(false);
    GameObject& cameras = GameObject::Create("Cameras", &object.transform());
    Shot(cameras.transform(), kHeroCamera, kHeroFrom);
    Shot(cameras.transform(), kCraneCamera, kCraneFrom);
    // The last shot has eased into the brain's own camera by the end: letting go cuts, or
    // the picture would hang back from the bike as it pulls away.
    brain.customBlends.push_back(
        {kCraneCamera, CustomBlend::anyCamera, CameraBlendDefinition::Cut()});

    TimelinePlayer& player = object.AddComponent<TimelinePlayer>(Timeline());
    for (int i = 0; i < 3; ++i)
        player.SetBinding(kNumberKeys[i], &Number(ui, numbers, kNumberKeys[i], kNumberTexts[i],
                                                  tones[i], 2.2f, true));
    GameObject& go = Go(ui, numbers);

    SignalReceiver& receiver = object.AddComponent<SignalReceiver>();
    for (int i = 0; i < 3; ++i)
        receiver.Reaction(kSignals[i]).AddListener(receiver, [] { PlaySound(kBeepClip); });
    receiver.Reaction(kSignals[3]).AddListener(receiver, [go = Ref<GameObject>(&go)] {
        PlaySound(kGoClip);
        if (GameObject* label = go.TryGet()) label->SetActive(true);
    });

    CutScene& cutScene = object.AddComponent<CutScene>();
    cutScene.vCamsContainer = cameras.transform();
    cutScene.disableOnComplete = true;
    CountDown& countDown = object.AddComponent<CountDown>();
    countDown.cutScene = cutScene;
    return countDown;
}
