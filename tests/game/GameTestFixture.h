#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "tests/support/EngineFixture.h"

// The engine fixture plus an empty in-memory preference store for every test.
class GameTest : public engine::test::EngineTest {
protected:
    GameTest() : store(engine::PreferenceStore::OpenInMemory()) { engine::Prefs::Use(store.get()); }
    ~GameTest() override {
        // The engine's shutdown callbacks may still write preferences.
        engine.reset();
        engine::Prefs::Use(nullptr);
    }

    std::unique_ptr<engine::PreferenceStore> store;
};
