#pragma once
// Draws the SkeletonAnimation of its entity inside the entity's canvas layer, in hierarchy
// order with the other graphics, instead of among the world sprites: banners and characters
// of menus. The animation still runs on the SkeletonAnimation. Skeleton units are scaled to
// canvas units; the graphic's colour and the CanvasGroup alpha tint the whole skeleton.
// It takes no touches by default, so a banner never blocks the buttons around it.

#include "engine/ui/Graphic.h"

namespace eng {

class SkeletonAnimation;

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }

    /// Canvas units per skeleton unit (100: a sprite at 100 pixels per unit shows at its pixel size).
    float canvasUnitsPerUnit = 100.0f;

    /// The skeleton drawn: the SkeletonAnimation on the same entity, or null.
    SkeletonAnimation* GetSkeletonAnimation() const;

    void Populate(RenderList& list, const GraphicDrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
