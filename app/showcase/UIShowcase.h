#pragma once

namespace engine {
class Scene;
}

namespace showcase {

// A mock main menu over a small stunt park: a header with the title and the coin count, a
// column of buttons that slide in, a scrolling row of twenty level cards (the locked ones
// greyed out and padlocked) centred on the current level, progress bars with a sweeping
// shine and a radial timer, music and sound sliders, a pair of steering toggles, rich-text
// labels, and dialogues that pop open and shrink away. Every tap changes what it shows.
void BuildUIShowcase(engine::Scene& scene);

}  // namespace showcase
