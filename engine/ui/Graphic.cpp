#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMaterial.h"

namespace engine {

void Graphic::Register(UiParts& parts, bool attach) { UiParts::Assign(parts.graphic, this, attach); }

void Graphic::Draw(UiDrawList& list, float alpha) {
    Color tone = tint_;
    tone.a *= alpha;
    if (tone.a <= 0) return;
    if (material) {
        const float b = material->brightness();
        tone = Color(tone.r * b, tone.g * b, tone.b * b, tone.a);
    }
    list.SetSaturation(material ? material->saturation() : 1);
    Emit(list, tone);
    list.SetSaturation(1);
}

bool Graphic::Hits(const Vector2& screen) { return rectTransform().ContainsScreenPoint(screen); }

}  // namespace engine
