#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiMaterial;

// Something drawn on a canvas: an image or a text. The canvas draws graphics in hierarchy
// order (children over their parents) and sends pointers to the topmost one that is a
// raycast target, so a panel's background blocks what lies under it.
class Graphic : public UiBehaviour {
public:
    Color color = Colors::white;
    bool raycastTarget = true;
    // None: drawn as it is. Shared between graphics (the grayscale of locked cards).
    std::shared_ptr<UiMaterial> material;

    // A multiplier on the colour that selectables fade between their states; not a
    // setting of the graphic itself.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // Appends this graphic's quads; alpha is the product of the canvas groups above it.
    // The quads are made again only when something about the graphic changed; a steady
    // one replays what it made last time.
    void Draw(UiDrawList& list, float alpha);
    // The size the graphic's content asks for in a layout (a sprite's, a text's), with
    // wrapped text measured at widthHint.
    virtual Vector2 PreferredSize(float /*widthHint*/) { return {0, 0}; }
    // Whether a screen point falls on it (its rectangle, by default).
    virtual bool Hits(const Vector2& screen);

protected:
    void Register(UiParts& parts, bool attach) override;
    // The quads, with every colour multiplied by tone: the tint, the groups' alpha and the
    // material's brightness.
    virtual void Emit(UiDrawList& list, const Color& tone) = 0;
    // True when a setting of the subclass that shapes its quads changed since the last
    // call (each compares with a copy it keeps).
    virtual bool Changed(const UiDrawList& list) = 0;

private:
    struct Key {
        Affine2D toScreen;
        float rect[4];
        Color tone, color;
        const UiMaterial* material;
        std::uint64_t materialVersion;
        float pixelsPerUnit;
        bool operator==(const Key&) const = default;
    };

    Color tint_ = Colors::white;
    std::shared_ptr<UiDrawList::Recording> recording_;
    Key key_{};
    bool recorded_ = false;
};

}  // namespace engine
