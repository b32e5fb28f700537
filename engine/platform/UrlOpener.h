#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens web links in the player's browser. Only http:// and https:// links with a host
// and nothing but printable ASCII are opened (no file:, javascript:, spaces or control
// characters); the desktop's opener (xdg-open) is started with the link as one argument,
// never through a shell, and not waited for. Opening fails (logged, false) when the link
// is refused or no opener exists.
class UrlOpener {
public:
    // Hands an accepted link to the system; replaced in tests by a recording fake.
    using Handler = std::function<bool(const std::string& url)>;

    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // An empty handler restores the system opener.
    static void SetHandler(Handler handler);
};

}  // namespace engine
