#pragma once
// Base of everything a canvas draws. The render list builder walks each canvas layer in
// hierarchy order, assigns each graphic its depth and asks it to populate the list.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class Camera;
class Canvas;
class RectTransform;
class RenderList;

/// What a graphic needs to draw itself.
struct GraphicDrawContext {
    /// The graphic's local space (its RectTransform's) to screen pixels.
    glm::mat4 localToScreen{1.0f};
    /// CanvasGroup alpha from the graphic up.
    float alpha = 1.0f;
    /// Screen pixels per local unit (so text rasterises crisply).
    float pixelsPerUnit = 1.0f;
};

class Graphic : public Component {
public:
    /// The authored colour.
    glm::vec4 color{1.0f};
    /// A multiplier on top of color that transitions use (a Button's tint); draw color * tint.
    glm::vec4 tint{1.0f};
    /// Takes part in hit tests.
    bool raycastTarget = true;

    /// The colour to draw with: color * tint.
    glm::vec4 DrawColor() const { return color * tint; }

    /// Drawing depth within its layer, assigned in draw order; -1 when not drawn this frame.
    /// A frame that draws nothing leaves them to be worked out here, when first asked for.
    int Depth() const;
    /// Set by the render list builder (and by tests that stand in for it).
    void SetDepth(int depth) { m_depth = depth; }

    /// The nearest enabled Canvas up the tree.
    Canvas* GetCanvas() const;
    /// The RectTransform on this entity (one is added when missing).
    RectTransform* GetRectTransform() const;

    /// The graphic's own hit filter after the rect test (default: everywhere in the rect).
    virtual bool IsHitAt(const glm::vec2& screen, const Camera* camera) const;
    /// Appends this graphic's triangles.
    virtual void Populate(RenderList& list, const GraphicDrawContext& context) = 0;

protected:
    void Awake() override;

private:
    int m_depth = -1;
};

} // namespace eng
