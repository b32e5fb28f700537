/*
 * Builds the pause panel's widgets from the ribbon down and returns the PausePanelUI component
 * that drives them. Widgets are placed against an anchor of their parent, and the buttons also get
 * an entrance with SlideIn. No click is bound here: PausePanelUI::Start binds the buttons from the
 * component's references, so these must be filled before it runs.
 */
#include "game/ui/panels/PausePanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/ui/panels/DialogueParts.h"
#include "game/ui/panels/PanelIcons.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/PausePanelUI.h"

using namespace engine;
using Tone = UiBuilder::Tone;

PausePanelUI& BuildPausePanelUI(RectTransform& parent) {
    const UiBuilder ui;
    RectTransform& root = DialogueRoot(parent, "PausePanelUI", false, 0.72f);
    RectTransform& column = RightColumn(root, 1000);
    RectTransform& card = DialogueCard(ui, column, {1000, 560});
    card.SetAnchoredPosition({0, -130});
    TitleRibbon(ui, column, "PAUSED", ui.style().secondary, ui.style().secondaryTop);

    Text& hint = PanelCaption(ui, card, "text_Hint", "Take a breather. The run waits for you.", 38,
                              ui.style().mutedText, TextAnchor::MiddleCenter);
    hint.rectTransform().Place({0.5f, 1}, {0, -60}, {880, 60});

    const Vector2 resumeSize{560, 140};
    Button& resume =
        PanelIconButton(ui, card, "button_Resume", "RESUME",
                        UiSprites::Icon(UiIcon::Play, PanelPixels(76)), Tone::Success, resumeSize);
    resume.rectTransform().Place({0.5f, 1}, {0, -150}, resumeSize);
    resume.isBackButton = true;
    // Starts 120 units above the place set just before and settles there.
    SlideIn(resume.gameObject(), {0, 120}, 0.1f);

    RectTransform& row = UiBuilder::Element(card, "Buttons");
    row.Place({0.5f, 0}, {0, 56}, {900, 116});
    const Vector2 size{280, 116};
    const int px = PanelPixels(60);
    struct Entry {
        const char* name;
        const char* caption;
        PanelIcon icon;
        float x;
    };
    // Added ahead of the loop because the loop writes into this component's fields.
    PausePanelUI& panel = root.gameObject().AddComponent<PausePanelUI>();
    // Centres 300 apart with 280-wide buttons leave gaps of 20, and the row of buttons spans -440
    // to 440 inside its 900 units.
    for (const Entry& e : {Entry{"button_Restart", "RETRY", PanelIcon::Restart, -300},
                           Entry{"button_Home", "HOME", PanelIcon::Home, 0},
                           Entry{"button_Garage", "GARAGE", PanelIcon::Garage, 300}}) {
        Button& b = PanelIconButton(ui, row, e.name, e.caption, PanelIcons::Get(e.icon, px),
                                    Tone::Secondary, size);
        b.rectTransform().Place({0.5f, 0.5f}, {e.x, 0}, size);
        SlideIn(b.gameObject(), {0, -180}, 0.25f);
        // Whatever is neither Restart nor Home lands in the garage slot, so another entry needs a
        // case of its own or it would replace the garage button.
        Ref<Button>& slot = e.icon == PanelIcon::Restart ? panel.button_Restart
                            : e.icon == PanelIcon::Home  ? panel.button_Home
                                                         : panel.button_Garage;
        slot = b;
    }
    panel.button_Resume = resume;
    return panel;
}
