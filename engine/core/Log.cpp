/*
 * Sends each message to stderr, an optional file and the registered listeners, in that order. The
 * settings sit in one shared state behind a mutex, so they may be changed while other threads log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

// A local static is built on first use, so logging already works while other globals are being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::map<int, Listener> listeners;
    {
        // Other threads (the advert network's worker) may log too; the listeners are
        // called outside the lock so that one of them may log in turn.
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        const char* prefix = Prefix(level);
        // A string_view need not end in a null, so its length is passed as the precision.
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, int(text.size()), text.data());
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", prefix, int(text.size()), text.data());
            std::fflush(s.file);
        }
        // Because this is a copy, a listener removed just after the lock is released still gets
        // this message.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners) listener(level, text);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Truncates an existing file. The previous log is closed by now, so a failed open leaves no
    // file and messages go on to the other targets.
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so the map's order calls listeners in order of
    // registration.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

}  // namespace engine
