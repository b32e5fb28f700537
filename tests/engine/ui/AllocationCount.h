#pragma once

namespace engine::test {

// Counts heap allocations made through operator new between Start and Stop (this test
// binary replaces the global operator new to do it).
void StartCountingAllocations();
long StopCountingAllocations();

}  // namespace engine::test
