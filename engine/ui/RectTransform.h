#pragma once
// The layout box of a UI element: anchors in the parent's rect, a pivot, an anchored position
// and a size delta. Setters apply at once to the entity's Transform (x, y; z kept) and re-apply
// to RectTransform children, so a parent resize moves and stretches what hangs off it.
// Rotation and scale come from the entity's Transform.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LayoutVersion.h"

namespace eng {

class Canvas;

/// An axis-aligned rectangle: x, y of the minimum corner, width, height.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    /// Minimum edges inside, maximum edges outside (as for pixel rows).
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

class RectTransform : public Component {
public:
    const glm::vec2& AnchorMin() const { return m_anchorMin; }
    const glm::vec2& AnchorMax() const { return m_anchorMax; }
    const glm::vec2& Pivot() const { return m_pivot; }
    /// Position of the pivot relative to the anchors' reference point (follows Transform moves).
    glm::vec2 AnchoredPosition() const;
    const glm::vec2& SizeDelta() const { return m_sizeDelta; }

    void SetAnchorMin(const glm::vec2& anchor);
    void SetAnchorMax(const glm::vec2& anchor);
    /// Both anchors at once (one layout pass).
    void SetAnchors(const glm::vec2& anchorMin, const glm::vec2& anchorMax);
    void SetPivot(const glm::vec2& pivot);
    void SetAnchoredPosition(const glm::vec2& position);
    void SetSizeDelta(const glm::vec2& sizeDelta);
    /// Sets the size delta so that the rect gets this size under the current anchors.
    void SetSize(const glm::vec2& size);
    /// Distance of the rect's lower-left corner from the lower-left anchor.
    glm::vec2 OffsetMin() const;
    /// Distance of the rect's upper-right corner from the upper-right anchor.
    glm::vec2 OffsetMax() const;
    /// Sets both offsets (stretch layouts: anchors (0,0)-(1,1) and offsets as insets).
    void SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax);
    /// The usual fixed-size layout in one call: both anchors on one point of the parent, the
    /// pivot, the size and the anchored position.
    void Place(const glm::vec2& anchor, const glm::vec2& pivot, const glm::vec2& position,
               const glm::vec2& size);

    /// Own local rect, origin at the pivot.
    UiRect GetRect() const;
    /// Width and height of the rect.
    glm::vec2 Size() const;
    /// The nearest enabled Canvas up the tree, this entity included.
    Canvas* GetCanvas() const;
    /// The topmost enabled Canvas up the tree.
    Canvas* RootCanvas() const;
    /// World corners in order bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;

    /// Recomputes the Transform position from the parent's rect, then the children's.
    void ApplyLayout();

protected:
    void Awake() override;

private:
    friend class Canvas;

    /// The parent's RectTransform, or null.
    RectTransform* ParentRect() const;
    /// Where the anchors put the pivot before the anchored position is added (kept as Size() is).
    glm::vec2 AnchorReference() const;
    /// Picks up Transform moves made behind our back into the anchored position.
    void SyncFromTransform() const;
    /// Writes the Transform position of this rect (a driven root canvas writes none).
    void WritePosition();
    /// WritePosition with the parent's rect already known (null: there is no parent rect).
    void WritePositionIn(const UiRect* parentRect);
    /// Re-applies every RectTransform child.
    void ApplyChildren();
    /// ApplyChildren when this entity's rect is known.
    void ApplyChildrenIn(const UiRect& rect);
    /// ApplyLayout when the parent's rect is known.
    void ApplyLayoutIn(const UiRect& parentRect);
    /// Own rect for a parent of the given size.
    UiRect RectIn(const glm::vec2& parentSize) const;
    bool IsDrivenByCanvas() const;
    /// Sets anchors, pivot and size delta, moving LayoutVersion when a bit of them changed.
    void SetLayout(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                   const glm::vec2& sizeDelta);
    /// Where the anchors put the pivot in a parent rect (the origin without one).
    glm::vec2 ReferenceIn(const UiRect* parentRect) const;
    /// Writes the Transform position from the reference point the anchors give.
    void WriteAt(const glm::vec2& reference);

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};
    mutable glm::vec2 m_writtenLocal{0.0f}; // Transform x, y as we last set them
    mutable bool m_written = false;
    // Size() and IsDrivenByCanvas() are asked many times a frame, each a walk up to the canvas;
    // they are kept until something they hang on changes (see LayoutStamp).
    mutable glm::vec2 m_size{0.0f};
    mutable LayoutStamp m_sizeStamp;
    mutable bool m_driven = false;
    mutable LayoutStamp m_drivenStamp;
    mutable glm::vec2 m_reference{0.0f}; // AnchorReference()
    mutable LayoutStamp m_referenceStamp;
};

} // namespace eng
