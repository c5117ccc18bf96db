#pragma once
// The plain hit test of a canvas: its drawn graphics that are raycast targets, not blocked by a
// CanvasGroup, whose rect holds the point and whose own filter agrees; topmost first.

#include "engine/ui/BaseRaycaster.h"

namespace eng {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
    /// The layer's sorting order for overlay canvases (camera canvases sort by their camera).
    int SortOrderPriority() const override;
    /// The layer's place in the draw order for overlay canvases.
    int RenderOrderPriority() const override;
    /// The canvas on this entity.
    Canvas* GetCanvas() const;
};

} // namespace eng
