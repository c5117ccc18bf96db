#pragma once
// A sprite (or a plain colour) in a RectTransform: stretched over the rect, nine-sliced by the
// sprite's border, or filled part-way (bars and pies for meters and countdowns).

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum Type { Simple, Sliced, Filled };
    enum FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// The sprite drawn (a registry sprite: valid until the registry is cleared); null draws a
    /// solid quad in the colour.
    const Sprite* sprite = nullptr;
    /// Drawn instead of sprite while set (pressed or selected looks).
    const Sprite* overrideSprite = nullptr;
    Type type = Simple;
    FillMethod fillMethod = Radial360;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner 0 bottom-left,
    /// 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top,
    /// 3 right. Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Part shown, 0..1.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Simple and Filled: fit the sprite's aspect inside the rect (placed by the rect's pivot).
    bool preserveAspect = false;
    /// Sliced: draw the middle part too.
    bool fillCenter = true;
    /// Draw with the grey material (locked, unaffordable).
    bool grey = false;

    /// Looks the sprite up in the registry (an unknown name is logged there and clears it; an
    /// empty name clears it quietly). True when one was found.
    bool SetSprite(std::string_view name);
    /// The sprite drawn: overrideSprite when set, else sprite.
    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    /// Sizes the rect to the sprite: canvas units = sprite pixels / pixels per unit × 100.
    void SetNativeSize();

    void Populate(RenderList& list, const GraphicDrawContext& context) override;
};

} // namespace eng
