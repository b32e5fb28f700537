/*
 * Watches one label and, when its text changes, splits it into a number and a unit for two other
 * labels.
 */
#include "game/scenes/SpeedReadout.h"

#include <cctype>

#include "engine/ui/Text.h"

// "198KMH" gives "198" and "KMH", and "-5 KMH" gives "-5" and "KMH". Without a leading number, as
// in "KMH", the number is empty and the whole trimmed text is the unit.
SpeedReadout::Parts SpeedReadout::Split(std::string_view readout) {
    std::size_t end = 0;
    if (end < readout.size() && readout[end] == '-') ++end;
    while (end < readout.size() && std::isdigit(static_cast<unsigned char>(readout[end]))) ++end;
    // A lone sign is no number.
    if (end == 1 && readout[0] == '-') end = 0;
    std::size_t from = end;
    while (from < readout.size() && std::isspace(static_cast<unsigned char>(readout[from]))) ++from;
    std::size_t to = readout.size();
    while (to > from && std::isspace(static_cast<unsigned char>(readout[to - 1]))) --to;
    return {std::string(readout.substr(0, end)), std::string(readout.substr(from, to - from))};
}

void SpeedReadout::LateUpdate() {
    const engine::Text* from = source.TryGet();
    if (!from) return;
    // Labels lay their text out again on every change: only pass on what changed.
    if (from->text() == shown_) return;
    shown_ = from->text();
    const Parts parts = Split(shown_);
    if (engine::Text* number = digits.TryGet()) number->SetText(parts.number);
    if (engine::Text* name = unit.TryGet()) name->SetText(parts.unit);
}
