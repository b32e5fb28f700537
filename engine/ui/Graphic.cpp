#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMaterial.h"

namespace engine {

void Graphic::Register(UiParts& parts, bool attach) {
    UiParts::Assign(parts.graphic, this, attach);
}

void Graphic::Draw(UiDrawList& list, float alpha) {
    Color tone = tint_;
    tone.a *= alpha;
    if (tone.a <= 0) return;
    if (material) {
        const float b = material->brightness();
        tone = Color(tone.r * b, tone.g * b, tone.b * b, tone.a);
    }
    RectTransform& r = rectTransform();
    const Rect rect = r.rect();
    const Key key{r.localToScreen(),
                  {rect.x, rect.y, rect.width, rect.height},
                  tone,
                  color,
                  material.get(),
                  material ? material->version() : 0,
                  list.pixelsPerUnit()};
    // Changed() first: it also refreshes the subclass's copy of its settings.
    if (Changed(list) || !recorded_ || !(key == key_)) {
        // A list still holding the old recording (one not cleared since) keeps it as it was.
        if (!recording_ || recording_.use_count() > 1)
            recording_ = std::make_shared<UiDrawList::Recording>();
        list.BeginRecording(*recording_);
        list.SetSaturation(material ? material->saturation() : 1);
        Emit(list, tone);
        list.SetSaturation(1);
        list.EndRecording();
        key_ = key;
        recorded_ = true;
    }
    list.Replay(recording_);
}

bool Graphic::Hits(const Vector2& screen) {
    return rectTransform().ContainsScreenPoint(screen);
}

}  // namespace engine
