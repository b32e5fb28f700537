// The skystunt executable: reads the command line, opens the player's store, checks the
// settings asset, registers the scenes and runs the frame loop.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/showcase/ShowcaseScenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/LetterboxSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/FrameStatsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/ui/UiScriptProbe.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/ProcessManagers.h"
#include "game/data/GameSettings.h"
#include "game/data/MyIAPManager.h"
#include "game/player/Autopilot.h"
#include "game/player/VehicleTemplates.h"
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

// The window, input and renderer join the frame. A plain headless run opens no window and
// no GL context; a headless screenshot renders through SDL's offscreen driver, the same
// picture a window shows. Returns the renderer (null when nothing is drawn), or sets error.
engine::RenderSystem* AddPresentation(engine::Engine& engine, const app::AppOptions& options,
                                      bool picturesWanted, std::string& error) {
    if (options.headless && !picturesWanted) {
        engine.AddSystem<engine::WindowSystem>();
        return nullptr;
    }
    engine::WindowSettings settings;
    settings.offscreen = options.headless;
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    // Vsync paces play; a measuring run wants the frames as fast as they come.
    settings.vsync = !options.headless && !options.stats;
    std::shared_ptr<engine::Window> window = engine::Window::Open(settings, error);
    if (!window) return nullptr;
    std::unique_ptr<engine::Renderer> renderer =
        engine::RenderSystem::CreateRenderer(*window, error);
    if (!renderer) {
        error = "the renderer cannot start: " + error;
        return nullptr;
    }
    engine.AddSystem<engine::WindowSystem>(window);
    return &engine.AddSystem<engine::RenderSystem>(window, std::move(renderer));
}

// A picture asked for in a folder that does not exist would only fail after the whole run.
bool ScreenshotFolderExists(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

// startMs: when main began, on the steady clock of the frame statistics.
int Run(const app::AppOptions& options, double startMs) {
    if (!options.screenshotPath.empty() && !ScreenshotFolderExists(options.screenshotPath))
        return Fail(kUsageError, "--screenshot: no folder for '" + options.screenshotPath + "'");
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
    PellarisSDK::RegisterBindings();
    // The bikes read the flag each time one is built, so it is set before any exists.
    Autopilot::enabledByCommandLine = options.autopilot;
    RegisterVehicleTemplates();

    std::optional<engine::Script> script;
    if (!options.scriptPath.empty()) {
        std::string problem;
        script = engine::LoadScript(options.scriptPath, problem);
        if (!script) return Fail(kStartupError, problem);
    }
    DesktopAdNetworkConfig ads;
    if (options.adsFill) ads.fillRate = float(*options.adsFill);
    if (options.adsLatency) ads.latency = float(*options.adsLatency);

    engine::Engine engine(EngineOptionsFrom(options));
    GameScenes::Register(engine.scenes(), ads);
    showcase::ShowcaseScenes::Register(engine.scenes());
    if (!options.scene.empty() && !engine.scenes().IsRegistered(options.scene))
        return Fail(kUsageError, "--scene: no scene named '" + options.scene + "'");

    engine.AddSystem<engine::MainThreadSystem>();
    engine.AddSystem<engine::PhysicsSystem>();
    engine.AddSystem<engine::AnimationSystem>();
    engine.AddSystem<engine::AudioSystem>(options.headless);
    // Timelines move things in the animation phase; cameras resolve after LateUpdate and
    // before anything renders, so both come before the RenderSystem.
    engine.AddSystem<engine::TimelineSystem>();
    engine.AddSystem<engine::CameraSystem>();

    std::string error;
    bool scriptShoots = script && std::ranges::any_of(script->commands, [](const auto& c) {
                            return c.kind == engine::ScriptCommand::Kind::Screenshot;
                        });
    engine::RenderSystem* renderSystem =
        AddPresentation(engine, options, !options.screenshotPath.empty() || scriptShoots, error);
    if (!renderSystem && !error.empty()) return Fail(kStartupError, error);
    engine.AddSystem<engine::LetterboxSystem>();
    // Timed after the window has shown the last frame, so waiting for the screen is not
    // counted as the frame's own work.
    engine::FrameStatsSystem* frameStats =
        options.stats
            ? &engine.AddSystem<engine::FrameStatsSystem>(
                  renderSystem ? &renderSystem->stats() : nullptr, &engine.scenes(), startMs)
            : nullptr;
    // A script feeds its taps and keys after the platform's input, before the UI reads them.
    engine::UiScriptProbe uiProbe;
    if (script) {
        engine::ScriptRunner::Limits limits;
        if (options.scriptTimeout) limits.scriptSeconds = *options.scriptTimeout;
        auto& runner = engine.AddSystem<engine::ScriptRunner>(std::move(*script), limits);
        runner.SetUi(&uiProbe);
        if (renderSystem)
            runner.SetScreenshot([renderSystem](const std::string& path, std::string& why) {
                return renderSystem->WriteScreenshot(path, why);
            });
    }
    // The UI takes its input after the platform's (and a script's) and draws after the
    // cameras; without a window it still lays out and answers taps.
    engine.AddSystem<engine::UiSystem>();
    if (!options.scene.empty()) {
        // A scene started directly finds the managers the first scene would have made.
        ProcessManagers::Create(ads);
        engine::SceneManager::LoadSceneAsync(options.scene);
    } else {
        engine::SceneManager::LoadSceneAsync(0);
    }
    int exitCode = engine.Run();
    if (frameStats) std::fputs(frameStats->Report().c_str(), stdout);
    if (renderSystem && !options.screenshotPath.empty() &&
        !renderSystem->WriteScreenshot(options.screenshotPath, error))
        return Fail(kStartupError, "--screenshot: " + error);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const double startMs = engine::FrameStatsSystem::NowMs();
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
    return Run(parsed.options, startMs);
}
