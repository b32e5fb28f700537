#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class LinkEnum { PrivacyPolicy = 0, RateUs = 1, MoreGames = 2 };

struct Link {
    LinkEnum link = LinkEnum::PrivacyPolicy;
    std::string url;
};

// The external links opened in the browser.
struct Links {
    std::vector<Link> links;

    // The first entry for that link, or null: a missing link is the caller's to report,
    // there is no fallback address.
    const Link* Find(LinkEnum link) const;
};
