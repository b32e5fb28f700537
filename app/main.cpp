// The skystunt executable: reads the command line, opens the player's store, checks the
// settings asset, registers the scenes and runs the frame loop.
#include <cstdio>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "game/boot/ProcessManagers.h"
#include "game/data/GameSettings.h"
#include "game/data/MyIAPManager.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kStartupError = 1;

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "skystunt: %s\n", message.c_str());
    return code;
}

engine::EngineOptions EngineOptionsFrom(const app::AppOptions& o) {
    engine::EngineOptions e;
    e.headless = o.headless;
    // Headless runs step a fixed 1/60 s so frame N is the same moment on every machine.
    if (o.dt)
        e.fixedFrameTime = float(*o.dt);
    else if (o.headless)
        e.fixedFrameTime = 1.0f / 60;
    e.maxFrames = o.frames.value_or(0);
    e.maxSeconds = o.seconds.value_or(0);
    return e;
}

// Tabs, newlines and backslashes inside keys and values are escaped, so every entry stays
// one `key<TAB>type<TAB>value` line whatever the player's data holds.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void DumpPreferences(const engine::PreferenceStore& store) {
    for (const auto& entry : store.Entries())
        std::printf("%s\t%s\t%s\n", Escaped(entry.key).c_str(), entry.type.c_str(),
                    Escaped(entry.value).c_str());
}

int Run(const app::AppOptions& options) {
    if (!options.screenshotPath.empty())
        return Fail(kStartupError, "--screenshot needs the renderer, which is not built yet");
    if (!options.logFilePath.empty() && !engine::Log::OpenFile(options.logFilePath))
        return Fail(kUsageError, "cannot write the log file '" + options.logFilePath + "'");

    std::string dataDir =
        options.dataDir.empty() ? engine::DataDirectory::Default() : options.dataDir;
    if (dataDir.empty())
        return Fail(kStartupError, "no data directory: set HOME, XDG_DATA_HOME or --data-dir");
    auto store = engine::PreferenceStore::Open(dataDir);
    engine::Prefs::Use(store.get());
    if (options.prefsDump) {
        DumpPreferences(*store);
        return 0;
    }
    if (options.ramMb) engine::Device::SetMemoryOverrideMB(*options.ramMb);

    // Never run with half a configuration: the loader has logged what is wrong and where.
    if (!GameSettings::Load())
        return Fail(kStartupError, "the settings asset could not be loaded (see the log above)");
    MyIAPManager::RegisterBindings();

    engine::Engine engine(EngineOptionsFrom(options));
    engine.AddSystem<engine::MainThreadSystem>();
    GameScenes::Register(engine.scenes());
    if (!options.scene.empty()) {
        if (!engine.scenes().IsRegistered(options.scene))
            return Fail(kUsageError, "--scene: no scene named '" + options.scene + "'");
        // A scene started directly finds the managers the first scene would have made.
        ProcessManagers::Create();
        engine::SceneManager::LoadSceneAsync(options.scene);
    } else {
        engine::SceneManager::LoadSceneAsync(0);
    }
    return engine.Run();
}

}  // namespace

int main(int argc, char** argv) {
    app::OptionsResult parsed = app::ParseAppOptions(argc, argv);
    switch (parsed.outcome) {
        case app::OptionsResult::Outcome::Error:
            return Fail(kUsageError, parsed.error);
        case app::OptionsResult::Outcome::Help:
            std::fputs(app::AppOptionsHelp().c_str(), stdout);
            return 0;
        case app::OptionsResult::Outcome::Run:
            break;
    }
    return Run(parsed.options);
}
