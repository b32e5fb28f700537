#pragma once

namespace engine {
class Scene;
}

namespace showcase {

// The house adverts over a small stunt park: one button for each kind of advert the ad
// manager shows (interstitial, rewarded, app-open, top and bottom banner, native, and the
// banner and native closes), and a panel that prints the advert log as it is written. As
// soon as a rewarded advert has loaded the scene opens one by itself, so a first look (or
// a screenshot) shows it counting down; the buttons then play every other kind.
void BuildAdsShowcase(engine::Scene& scene);

}  // namespace showcase
