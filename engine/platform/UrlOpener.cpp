#include "engine/platform/UrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Links are written by the game, but a malformed one must not become something else on
// the way to the browser; 8 KiB is far beyond any real link.
constexpr size_t kMaxLength = 8192;

struct HandlerState {
    std::mutex mutex;
    UrlOpener::Handler handler;
};

HandlerState& State() {
    static HandlerState state;
    return state;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool SpawnSystemOpener(const std::string& url) {
    const char* opener = "xdg-open";
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The game may block signals on its threads; the opener and browser must not inherit that.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, opener, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        Log::Error(std::string("UrlOpener: cannot open a link: ") + opener +
                   " could not be started (" + std::strerror(error) + ")");
        return false;
    }
    // Reaped on the side: the opener may stay until the browser closes, and the game
    // must neither wait for it nor leave a zombie behind.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                Log::Warning("UrlOpener: xdg-open exited with status " +
                             std::to_string(WEXITSTATUS(status)));
        }).detach();
    } catch (const std::system_error& error) {
        Log::Warning(std::string("UrlOpener: the opener will not be reaped: ") + error.what());
    }
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    size_t schemeEnd;
    if (StartsWithIgnoringCase(url, "https://"))
        schemeEnd = 8;
    else if (StartsWithIgnoringCase(url, "http://"))
        schemeEnd = 7;
    else
        return false;
    // A host must follow; "http:///x" or "https://?q" opens nothing sensible.
    if (url.size() == schemeEnd || url[schemeEnd] == '/' || url[schemeEnd] == '?' ||
        url[schemeEnd] == '#')
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        // Quoting keeps the refused text on one visible line of the log.
        std::string shown;
        for (unsigned char c : url.substr(0, 200)) shown += (c < ' ' || c >= 0x7f) ? '?' : char(c);
        Log::Error("UrlOpener: refusing to open \"" + shown +
                   "\": only http:// and https:// links without spaces or control characters");
        return false;
    }
    Handler handler;
    {
        std::lock_guard lock(State().mutex);
        handler = State().handler;
    }
    std::string link(url);
    return handler ? handler(link) : SpawnSystemOpener(link);
}

void UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(State().mutex);
    State().handler = std::move(handler);
}

}  // namespace engine
