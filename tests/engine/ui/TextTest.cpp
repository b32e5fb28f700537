// Labels: the rich-text subset (a table of good and bad tags), wrapping, alignment, best
// fit, broken input, a missing font, and a changing read-out that lays out without
// allocating.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/AllocationCount.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

// A parse as text: each span's style (b, a colour, s and a size), a colon, its text; spans
// joined by '|'.
std::string Describe(std::string_view source) {
    // Spans carry offsets into the source, not text of their own, so the source must outlive the
    // loop that cuts the pieces out of it.
    RichText parser;
    std::string out;
    for (const RichSpan& s : parser.Parse(source)) {
        if (!out.empty()) out += '|';
        if (s.bold) out += 'b';
        if (s.hasColor) {
            // The longest form, # and eight digits, takes ten bytes with its terminator.
            char hex[12];
            // Adding a half rounds to the nearest byte; plain truncation could turn a channel
            // stored as 128/255 into 127 and print 7f for 80.
            const auto byte = [](float v) { return int(v * 255 + 0.5f); };
            // Alpha is written only when it is below one, so opaque colours in the table need six
            // digits and <color=#00ff0080> needs all eight.
            if (s.color.a < 1)
                std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", byte(s.color.r),
                              byte(s.color.g), byte(s.color.b), byte(s.color.a));
            else
                std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(s.color.r), byte(s.color.g),
                              byte(s.color.b));
            out += hex;
        }
        // A size of zero or less means that no size tag applies, and nothing is written for it.
        if (s.size > 0) out += "s" + std::to_string(int(s.size));
        out += ':';
        out.append(source.substr(s.begin, s.end - s.begin));
    }
    return out;
}

// One row of the table: the markup, and what Describe must make of it.
struct RichCase {
    const char* source;
    const char* parsed;
};

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextCases, ParseIntoStyledSpansAndShowBadTagsAsText) {
    const RichCase& c = GetParam();
    EXPECT_EQ(Describe(c.source), c.parsed) << c.source;
    // The plain text is the spans' text run together.
    std::string expected;
    std::string_view parsed = c.parsed;
    // Rebuilds the plain text from the expected column, not from the parser's output, so Strip is
    // checked independently of Parse. For "s40:big|: small" the first pass takes "big", the second
    // " small", giving "big small".
    while (!parsed.empty()) {
        const std::size_t colon = parsed.find(':');
        // The search for the bar starts at the colon and takes the first one it meets, so a source
        // text in the table must not contain '|' itself.
        const std::size_t bar = parsed.find('|', colon);
        expected += parsed.substr(
            colon + 1, bar == std::string_view::npos ? std::string_view::npos : bar - colon - 1);
        parsed = bar == std::string_view::npos ? std::string_view() : parsed.substr(bar + 1);
    }
    EXPECT_EQ(RichText::Strip(c.source), expected) << c.source;
}

// Each row gives the source and its spans. Tags pair up by nesting: in the crossed row </b>
// arrives while the colour is still open, so it is shown as text, and <b>, left without a partner,
// is shown too. An empty pair makes no span at all, which is why <b></b> expects an empty string,
// and neighbouring spans of the same style are not merged, as b:x|b:y shows.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        RichCase{"plain text", ":plain text"},
        RichCase{"Hello <b>world</b>!", ":Hello |b:world|:!"},
        RichCase{"<color=#FF0000>red</color>", "#ff0000:red"},
        RichCase{"<color=#00ff0080>half</color>", "#00ff0080:half"},
        RichCase{"<color=red>r</color>", "#ff0000:r"},
        RichCase{"<color=#f80>short</color>", "#ff8800:short"},
        RichCase{"<color=\"#00ff00\">quoted</color>", "#00ff00:quoted"},
        RichCase{"<size=40>big</size> small", "s40:big|: small"},
        RichCase{"<b>bold <color=#0000ff>blue <size=20>tiny</size></color></b>",
                 "b:bold |b#0000ff:blue |b#0000ffs20:tiny"},
        RichCase{"<color=#ff0000>a<color=#00ff00>b</color>c</color>",
                 "#ff0000:a|#00ff00:b|#ff0000:c"},
        RichCase{"<B>caps</B>", "b:caps"}, RichCase{"<b>x</b><b>y</b>", "b:x|b:y"},
        RichCase{"<b></b>", ""}, RichCase{"", ""},
        // Malformed: shown as written.
        RichCase{"<b>unclosed", ":<b>unclosed"}, RichCase{"stray</b> close", ":stray</b> close"},
        RichCase{"<color=#GG0000>bad hex</color>", ":<color=#GG0000>bad hex</color>"},
        RichCase{"<color=#ff00>five digits</color>", ":<color=#ff00>five digits</color>"},
        RichCase{"<size=0>zero</size>", ":<size=0>zero</size>"},
        RichCase{"<size=abc>x</size>", ":<size=abc>x</size>"},
        RichCase{"<size=1001>huge</size>", ":<size=1001>huge</size>"},
        RichCase{"<b=1>valued</b>", ":<b=1>valued</b>"},
        RichCase{"<i>not ours</i>", ":<i>not ours</i>"},
        RichCase{"<b><color=red>crossed</b></color>", ":<b>|#ff0000:crossed</b>"},
        RichCase{"a < b and c > d", ":a < b and c > d"}, RichCase{"<>empty", ":<>empty"},
        RichCase{"<b", ":<b"}, RichCase{"<<b>x</b>>", ":<|b:x|:>"},
        RichCase{"<b>line\nbreak</b>", "b:line\nbreak"}, RichCase{"<b>open\n</b>", "b:open\n"}));

// Puts a label on a 1920 x 1080 screen and captures the quads it draws, so tests can measure the
// glyphs themselves. Label creates, Draw lays out and records, and Bounds reduces the quads to one
// rectangle. The label sits in the middle of the screen, so one 300 units wide spans 960 - 150 to
// 960 + 150.
class TextTest : public UiTest {
protected:
    // Every call adds another element under the same root, and earlier labels stay there for later
    // frames; only the label handed to Draw ends up in the list.
    Text& Label(std::string_view text, const Vector2& size, float fontSize = 40) {
        RectTransform& r = UiBuilder::Element(root_, "Label");
        r.SetSizeDelta(size);
        Text& t = r.gameObject().AddComponent<Text>();
        t.fontSize = fontSize;
        t.SetText(text);
        return t;
    }
    // Lays the label out as a frame would draw it and returns its glyph quads.
    const std::vector<UiDrawList::Quad>& Draw(Text& t) {
        // The frame must come first: it resolves the label's rectangle, which the drawing below
        // depends on.
        Frame();
        list_.Clear({1920, 1080});
        list_.SetPixelsPerUnit(1);
        t.Draw(list_, 1);
        // This refers to the shared list, so the next Draw replaces what an earlier result showed.
        // Take the bounds or other measurements before drawing again.
        return list_.quads();
    }
    static Rect Bounds(const std::vector<UiDrawList::Quad>& quads) {
        // Starts inside out so that the first corner replaces all four values; an empty list
        // leaves the width and height negative.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& q : quads)
            for (const Vector2& p : q.corners) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // This is the canvas reference size, so the scale is 1 and canvas units equal pixels in the
    // expected numbers.
    TextTest() { ui->SetScreenSize({1920, 1080}); }
    // Runs before the constructor body, so the root exists before the screen size is set; the
    // first Frame picks the size up.
    RectTransform& root_ = Root();
    UiDrawList list_;
};

TEST_F(TextTest, WrapsAtSpacesWithinItsWidth) {
    Text& t = Label("one two three four five six seven", {300, 400});
    const Rect b = Bounds(Draw(t));
    EXPECT_GE(t.lineCount(), 3);
    // One pixel of slack on either side allows for glyph edges that fall between pixels.
    EXPECT_GE(b.x, 960 - 150 - 1);
    EXPECT_LE(b.x + b.width, 960 + 150 + 1);
    t.wrap = false;
    Draw(t);
    EXPECT_EQ(t.lineCount(), 1);
    // A word longer than a line is broken inside it rather than spilling out.
    t.wrap = true;
    t.SetText("Supercalifragilisticexpialidocious");
    const Rect w = Bounds(Draw(t));
    EXPECT_GE(t.lineCount(), 2);
    EXPECT_LE(w.x + w.width, 960 + 150 + 1);
    t.SetText("a\nb\n\nc");
    Draw(t);
    EXPECT_EQ(t.lineCount(), 4) << "explicit breaks, an empty line among them";
}

TEST_F(TextTest, AlignsInItsRectangle) {
    struct Case {
        TextAnchor anchor;
        int horizontal;  // -1 left, 0 centre, 1 right
        int vertical;    // 1 top, 0 middle, -1 bottom
    };
    Text& t = Label("Hi there", {800, 400}, 48);
    // Spans 560 to 1360 across and 340 to 740 up, with y growing upwards, so the top gap is
    // measured from 740.
    const Rect box{960 - 400, 540 - 200, 800, 400};
    for (const Case c : {Case{TextAnchor::UpperLeft, -1, 1}, Case{TextAnchor::MiddleCenter, 0, 0},
                         Case{TextAnchor::LowerRight, 1, -1}}) {
        t.alignment = c.anchor;
        const Rect b = Bounds(Draw(t));
        const float leftGap = b.x - box.x, rightGap = box.x + box.width - (b.x + b.width);
        const float topGap = box.y + box.height - (b.y + b.height), bottomGap = b.y - box.y;
        // Against the edge it is aligned to, or as far from both.
        const float horizontal = c.horizontal < 0   ? leftGap
                                 : c.horizontal > 0 ? rightGap
                                                    : leftGap - rightGap;
        const float vertical = c.vertical > 0   ? topGap
                               : c.vertical < 0 ? bottomGap
                                                : topGap - bottomGap;
        // For a centred anchor the value is the difference of two gaps, which doubles any offset:
        // text 3 units right of the middle gives 6. The limits of 8 and 16 therefore allow 4 units
        // across and 8 up or down.
        EXPECT_LT(std::fabs(horizontal), 8) << int(c.anchor);
        EXPECT_LT(std::fabs(vertical), 16) << int(c.anchor);
    }
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFitsAndTruncateDropsLines) {
    Text& t =
        Label("A title far too long for the little box it was given to live in", {300, 120}, 60);
    t.bestFit = true;
    t.minSize = 10;
    const Rect fitted = Bounds(Draw(t));
    // The upper bound proves that the text shrank from 60, the lower one that it stopped at
    // minSize or before.
    EXPECT_LT(t.usedFontSize(), 60);
    EXPECT_GE(t.usedFontSize(), 10);
    EXPECT_LE(fitted.height, 120 + 1);
    EXPECT_LE(fitted.width, 300 + 1);
    t.bestFit = false;
    t.truncate = true;
    Draw(t);
    EXPECT_EQ(t.lineCount(), 1) << "at 60 units only one line fits in 120";
}

TEST_F(TextTest, StylesFromTagsReachTheGlyphs) {
    Text& t = Label("<size=80>A</size>A<color=#ff0000>A</color>", {600, 200}, 40);
    const auto& quads = Draw(t);
    ASSERT_EQ(quads.size(), 3u);
    // Corners 0 and 2 are diagonal, the lower and the upper one, so their y values differ by the
    // full height.
    auto height = [](const UiDrawList::Quad& q) { return q.corners[2].y - q.corners[0].y; };
    // Size 80 against the label's own 40, within 3 units; the second A also shows that the size
    // ends at its closing tag.
    EXPECT_NEAR(height(quads[0]), 2 * height(quads[1]), 3);
    EXPECT_EQ(quads[1].color, Colors::white);
    EXPECT_EQ(quads[2].color, Colors::Hex(0xff0000));
    // Bold is the bold face: the same letters take more room.
    Text& regular = Label("WWWW", {600, 200});
    Text& bold = Label("<b>WWWW</b>", {600, 200});
    // Both are measured without a frame in between, so PreferredSize must work on a label that has
    // not been laid out yet.
    EXPECT_GT(bold.PreferredSize(0).x, regular.PreferredSize(0).x);
    // Rich text off: tags are letters.
    bold.richText = false;
    EXPECT_EQ(bold.PlainText(), "<b>WWWW</b>");
}

TEST_F(TextTest, BrokenInputShowsWhatItCanAndNeverCrashes) {
    // A mix of invalid bytes, UTF-8 sequences cut short, tags with no partner and deep nesting.
    // The first literal is split because a hex escape takes in every hex digit after it, and would
    // swallow "abc".
    const char* inputs[] = {
        "\xff\xfe"
        "abc",
        "abc\xe2\x82",
        "\xc3",
        "<<<<>>>>",
        "</color></size></b>",
        "<size=40><size=20><b><b><b>deep</b></b></b></size></size>",
        "\t tab"};
    for (const char* input : inputs) {
        Text& t = Label(input, {400, 200});
        EXPECT_NO_THROW(Draw(t)) << input;
    }
    // Split for the same reason: a and b are hex digits.
    Text& t = Label(
        "\xff"
        "ab",
        {400, 200});
    // One glyph for the bad byte, then a and b.
    EXPECT_EQ(Draw(t).size(), 3u) << "the bad byte shows as a replacement glyph";
}

TEST_F(TextTest, AMissingFontIsReportedAndDrawnAsBoxes) {
    // Load, unlike LoadOrDefault, does not turn to the default font, so with both paths unreadable
    // only the boxes are left.
    std::shared_ptr<Font> missing = Font::Load("/nonexistent/Font.ttf", "/nonexistent/Bold.ttf");
    EXPECT_TRUE(Logged("cannot be read; text is drawn as boxes"));
    ASSERT_TRUE(missing->isFallback());
    Text& t = Label("NO FONT", {600, 200});
    t.font = missing;
    const auto& quads = Draw(t);
    EXPECT_EQ(quads.size(), 6u) << "one box for each letter, none for the space";
    // The boxes must advance along the line; six drawn on top of each other would be far narrower.
    EXPECT_GT(Bounds(quads).width, 50);
}

TEST_F(TextTest, AChangingReadOutLaysOutWithoutAllocating) {
    Text& speed = Label("", {400, 100}, 48);
    speed.shadowColor = Color(0, 0, 0, 0.5f);
    Frame();  // laid out where it will be drawn
    char text[32];
    // Warm up: every digit seen once, the buffers at their size.
    for (int kmh = 0; kmh < 200; kmh += 7) {
        std::snprintf(text, sizeof text, "%02d KMH", kmh);
        speed.SetText(text);
        list_.Clear({1920, 1080});
        speed.Draw(list_, 1);
    }
    // Only the label's own work is counted here: SetText, Clear and Draw, with no Frame in the
    // loop.
    test::StartCountingAllocations();
    for (int kmh = 0; kmh < 300; ++kmh) {
        // 13 and 220 share no factor, so the 300 steps visit every speed from 0 to 219, and the
        // text changes on each step: 00, 13, 26 and so on.
        std::snprintf(text, sizeof text, "%02d KMH", (kmh * 13) % 220);
        speed.SetText(text);
        list_.Clear({1920, 1080});
        speed.Draw(list_, 1);
    }
    EXPECT_EQ(test::StopCountingAllocations(), 0);
}

// The whole UI frame around it too: both layouts, the canvases put in order, the events
// and the draw list, with a button beside the read-out on a second canvas.
TEST_F(TextTest, FramesOfAChangingReadOutAllocateNothing) {
    Text& speed = Label("", {400, 100}, 48);
    ButtonAt(Root(1), "Pause", {1, 1}, {-20, -20}, {120, 120});
    char text[32];
    // Formats into the stack buffer, so building the text adds nothing to the count.
    const auto frame = [&](int kmh) {
        std::snprintf(text, sizeof text, "%02d KMH", kmh % 220);
        speed.SetText(text);
        Frame();
    };
    // Shows every speed from 0 to 219 once, so the counted frames below bring no new text, only a
    // new order.
    for (int kmh = 0; kmh < 220; ++kmh) frame(kmh);
    test::StartCountingAllocations();
    for (int kmh = 0; kmh < 300; ++kmh) frame(kmh * 13);
    EXPECT_EQ(test::StopCountingAllocations(), 0);
}

}  // namespace
}  // namespace engine
