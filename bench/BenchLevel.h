#pragma once

namespace bench {

// The physics benches' level: 1,000 static floor tiles and blocks, and 100 crates and
// barrels on them that never sleep, so every step solves their contacts. With a lane
// kept clear, no block stands in the first columns (where a bike rides).
void BuildTilesAndCrates(bool keepLaneClear);

}  // namespace bench
