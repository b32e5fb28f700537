#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A run of text in one style: bytes [begin, end) of the source, shown bold, in a colour of
// its own, or at a size of its own (0: the label's size).
struct RichSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool bold = false;
    bool hasColor = false;
    Color color = Colors::white;
    float size = 0;
};

// The rich-text subset of labels: <b>..</b>, <color=#RRGGBB>..</color> (also #RRGGBBAA,
// #RGB and a few names such as red or yellow), <size=N>..</size>, nested. A tag that is not
// one of these, has a bad value, or is not closed in order (and its partner) shows as
// plain text, so a malformed label reads wrong but never breaks. The parser keeps its
// buffers, so parsing a changing label allocates nothing once it has warmed up.
class RichText {
public:
    // Splits text into spans; a text without a valid tag is one span.
    const std::vector<RichSpan>& Parse(std::string_view text);
    // The text a player reads: the valid tags taken out.
    static std::string Strip(std::string_view text);

private:
    enum class Kind : std::uint8_t { Bold, Color, Size };
    struct Tag {
        std::uint32_t begin, end;  // the tag's bytes, '<' to '>'
        Kind kind;
        bool closing;
        bool valid;
        Color color;
        float size;
    };
    void FindTags(std::string_view text);
    void Match();

    std::vector<Tag> tags_;
    std::vector<std::size_t> stack_;
    std::vector<RichSpan> spans_;
};

}  // namespace engine
