/*
 * Turns marked-up label text into styled spans that index the original string, so tags are dropped
 * without copying the text. FindTags lists every well-formed tag in order, Match marks those that
 * pair up, and Parse walks the valid ones, cutting a span at each. Tags that are unknown,
 * malformed or unpaired stay in the output as ordinary characters. The tag list, stack and spans
 * are members refilled by each Parse, so the returned reference holds only until the next call on
 * the same object.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, which bytes of UTF-8 text can be where char is
    // signed; hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes. The length check keeps a lone quote from counting as both
// its own opening and closing.
std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Accepts a listed name or #rgb, #rrggbb or #rrggbbaa; out is written only on success.
bool ParseColor(std::string_view v, Color& out) {
    v = Unquoted(v);
    static const struct {
        const char* name;
        std::uint32_t rgb;
    } kNamed[] = {{"white", 0xffffff},  {"black", 0x000000}, {"red", 0xff0000},
                  {"green", 0x00ff00},  {"blue", 0x0000ff},  {"yellow", 0xffff00},
                  {"orange", 0xffa500}, {"cyan", 0x00ffff},  {"magenta", 0xff00ff},
                  {"grey", 0x808080},   {"gray", 0x808080},  {"purple", 0x800080}};
    for (const auto& n : kNamed)
        if (EqualsNoCase(v, n.name)) {
            out = Colors::Hex(n.rgb);
            return true;
        }
    if (v.empty() || v[0] != '#') return false;
    v.remove_prefix(1);
    if (v.size() != 3 && v.size() != 6 && v.size() != 8) return false;
    int digits[8];
    for (std::size_t i = 0; i < v.size(); ++i)
        if ((digits[i] = HexDigit(v[i])) < 0) return false;
    auto pair = [&](int i) { return float(digits[i] * 16 + digits[i + 1]) / 255.0f; };
    if (v.size() == 3) {
        // Multiplying by 17 doubles the digit: #f80 gives 255, 136, 0, the same as #ff8800.
        out = Color(float(digits[0] * 17) / 255.0f, float(digits[1] * 17) / 255.0f,
                    float(digits[2] * 17) / 255.0f, 1);
    } else {
        out = Color(pair(0), pair(2), pair(4), v.size() == 8 ? pair(6) : 1.0f);
    }
    return true;
}

bool ParseSize(std::string_view v, float& out) {
    v = Unquoted(v);
    if (v.empty()) return false;
    float value = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be consumed, so "12px" is refused. The range test below is negated so
    // that a parsed NaN fails it too.
    if (error != std::errc() || end != v.data() + v.size()) return false;
    // A size no label could show is a typo, not a wish.
    if (!(value > 0 && value <= 1000)) return false;
    out = value;
    return true;
}

}  // namespace

void RichText::FindTags(std::string_view text) {
    tags_.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        std::size_t close = i + 1;
        while (close < text.size() && text[close] != '>' && text[close] != '<' &&
               text[close] != '\n')
            ++close;
        // Not a tag, so this '<' is text; scanning resumes right after it, which lets "<<b>" still
        // find the bold tag.
        if (close >= text.size() || text[close] != '>') continue;
        std::string_view body = text.substr(i + 1, close - i - 1);
        Tag tag{
            std::uint32_t(i), std::uint32_t(close + 1), Kind::Bold, false, false, Colors::white, 0};
        if (!body.empty() && body[0] == '/') {
            tag.closing = true;
            body.remove_prefix(1);
        }
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        bool known = false;
        if (EqualsNoCase(name, "b")) {
            tag.kind = Kind::Bold;
            // A closing or bold tag must carry no '=', while an opening color or size needs a
            // value that parses.
            known = eq == std::string_view::npos;
        } else if (EqualsNoCase(name, "color")) {
            tag.kind = Kind::Color;
            known = tag.closing ? eq == std::string_view::npos : ParseColor(value, tag.color);
        } else if (EqualsNoCase(name, "size")) {
            tag.kind = Kind::Size;
            known = tag.closing ? eq == std::string_view::npos : ParseSize(value, tag.size);
        }
        if (known) tags_.push_back(tag);
        i = close;
    }
}

// A closing tag pairs only with the innermost open one; otherwise it is ignored and the open tag
// keeps waiting. In "<b><color=red>x</b></color>" only the color pair becomes valid, and both bold
// tags show as text.
void RichText::Match() {
    stack_.clear();
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        Tag& t = tags_[i];
        if (!t.closing) {
            stack_.push_back(i);
        } else if (!stack_.empty() && tags_[stack_.back()].kind == t.kind) {
            t.valid = tags_[stack_.back()].valid = true;
            stack_.pop_back();
        }
    }
}

const std::vector<RichSpan>& RichText::Parse(std::string_view text) {
    FindTags(text);
    Match();
    spans_.clear();
    // The style in force: each valid open tag pushes, its close pops.
    stack_.clear();
    auto style = [&]() {
        RichSpan s;
        int bold = 0;
        // Runs from outermost to innermost, so the inner color or size overrides the outer.
        for (std::size_t index : stack_) {
            const Tag& t = tags_[index];
            if (t.kind == Kind::Bold) ++bold;
            if (t.kind == Kind::Color) {
                s.hasColor = true;
                s.color = t.color;
            }
            if (t.kind == Kind::Size) s.size = t.size;
        }
        s.bold = bold > 0;
        return s;
    };
    std::uint32_t at = 0;
    auto emit = [&](std::uint32_t end) {
        if (end <= at) return;
        RichSpan s = style();
        s.begin = at;
        s.end = end;
        spans_.push_back(s);
    };
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        const Tag& t = tags_[i];
        if (!t.valid) continue;
        // Emitted before the stack changes, because the text ahead of a tag has the style from
        // before it. "a<b>c</b>" yields [0,1) plain and [4,5) bold.
        emit(t.begin);
        at = t.end;
        // Valid pairs nest properly, so the top of the stack is this tag's own opener and is never
        // missing.
        if (t.closing)
            stack_.pop_back();
        else
            stack_.push_back(i);
    }
    emit(std::uint32_t(text.size()));
    return spans_;
}

std::string RichText::Strip(std::string_view text) {
    RichText parser;
    std::string out;
    for (const RichSpan& s : parser.Parse(text)) out.append(text.substr(s.begin, s.end - s.begin));
    return out;
}

}  // namespace engine
