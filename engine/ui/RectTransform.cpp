#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectTransform* RectTransform::ParentRect() const {
    Entity* parent = GetEntity().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsDrivenByCanvas() const {
    const LayoutStamp now = LayoutStamp::Now();
    if (m_drivenStamp == now) return m_driven;
    Canvas* canvas = GetComponent<Canvas>();
    m_driven = canvas && canvas->Enabled() && canvas->IsRootCanvas() &&
               canvas->renderMode != Canvas::RenderMode::WorldSpace;
    m_drivenStamp = now;
    return m_driven;
}

glm::vec2 RectTransform::Size() const {
    const LayoutStamp now = LayoutStamp::Now();
    if (m_sizeStamp == now) return m_size;
    if (IsDrivenByCanvas()) {
        m_size = m_sizeDelta;
    } else {
        const RectTransform* parent = ParentRect();
        const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
        m_size = (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    }
    m_sizeStamp = now;
    return m_size;
}

void RectTransform::SetLayout(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& pivot,
                              const glm::vec2& sizeDelta) {
    if (!SameBits(m_anchorMin, anchorMin) || !SameBits(m_anchorMax, anchorMax) || !SameBits(m_pivot, pivot) ||
        !SameBits(m_sizeDelta, sizeDelta))
        ++LayoutVersion::version;
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_sizeDelta = sizeDelta;
}

UiRect RectTransform::GetRect() const {
    const glm::vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const LayoutStamp now = LayoutStamp::Now();
    if (m_referenceStamp == now) return m_reference;
    const RectTransform* parent = ParentRect();
    const UiRect p = parent ? parent->GetRect() : UiRect{};
    m_reference = ReferenceIn(parent ? &p : nullptr);
    m_referenceStamp = now;
    return m_reference;
}

void RectTransform::SyncFromTransform() const {
    if (!m_written) return;
    const glm::vec3& local = GetTransform().LocalPosition();
    const glm::vec2 now(local.x, local.y);
    if (now != m_writtenLocal) {
        // Someone moved the Transform (a tween, a reparent): that move is part of the position.
        m_anchoredPosition += now - m_writtenLocal;
        m_writtenLocal = now;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    if (!IsDrivenByCanvas()) SyncFromTransform();
    return m_anchoredPosition;
}

void RectTransform::WritePosition() {
    if (IsDrivenByCanvas()) {
        m_written = false;
        return;
    }
    WriteAt(AnchorReference());
}

void RectTransform::WritePositionIn(const UiRect* parentRect) {
    if (IsDrivenByCanvas()) {
        m_written = false;
        return;
    }
    WriteAt(ReferenceIn(parentRect));
}

glm::vec2 RectTransform::ReferenceIn(const UiRect* parentRect) const {
    if (!parentRect) return glm::vec2(0.0f);
    const glm::vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parentRect->Min() + anchor * parentRect->Size();
}

void RectTransform::WriteAt(const glm::vec2& reference) {
    if (!m_written && GetComponent<Canvas>()) {
        // A canvas that stopped following the screen (now in world space) stays where it is.
        const glm::vec3& local = GetTransform().LocalPosition();
        m_anchoredPosition = glm::vec2(local.x, local.y) - reference;
    }
    SyncFromTransform();
    const glm::vec2 xy = reference + m_anchoredPosition;
    Transform& t = GetTransform();
    t.SetLocalPosition({xy.x, xy.y, t.LocalPosition().z});
    m_writtenLocal = xy;
    m_written = true;
}

UiRect RectTransform::RectIn(const glm::vec2& parentSize) const {
    const glm::vec2 size =
        IsDrivenByCanvas() ? m_sizeDelta : (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::ApplyChildren() {
    // The children's parent rect is the first RectTransform here (normally this one).
    const RectTransform* asParent = GetEntity().GetComponent<RectTransform>();
    if (!asParent) {
        Entity& entity = GetEntity();
        for (int i = 0; i < entity.ChildCount(); ++i)
            if (RectTransform* child = entity.Child(i)->GetComponent<RectTransform>()) child->ApplyLayout();
        return;
    }
    ApplyChildrenIn(asParent->GetRect());
}

void RectTransform::ApplyChildrenIn(const UiRect& rect) {
    // Writing positions changes no size, so one rect serves every child, and each child's own
    // rect follows from it: one pass down instead of a walk up to the canvas per element.
    Entity& entity = GetEntity();
    for (int i = 0; i < entity.ChildCount(); ++i)
        if (RectTransform* child = entity.Child(i)->GetComponent<RectTransform>()) child->ApplyLayoutIn(rect);
}

void RectTransform::ApplyLayoutIn(const UiRect& parentRect) {
    WritePositionIn(&parentRect);
    if (GetEntity().GetComponent<RectTransform>() == this)
        ApplyChildrenIn(RectIn(parentRect.Size()));
    else
        ApplyChildren();
}

void RectTransform::ApplyLayout() {
    WritePosition();
    ApplyChildren();
}

void RectTransform::Awake() { ApplyLayout(); }

void RectTransform::SetAnchorMin(const glm::vec2& anchor) { SetAnchors(anchor, m_anchorMax); }

void RectTransform::SetAnchorMax(const glm::vec2& anchor) { SetAnchors(m_anchorMin, anchor); }

void RectTransform::SetAnchors(const glm::vec2& anchorMin, const glm::vec2& anchorMax) {
    SyncFromTransform();
    SetLayout(anchorMin, anchorMax, m_pivot, m_sizeDelta);
    ApplyLayout();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    SyncFromTransform();
    SetLayout(m_anchorMin, m_anchorMax, pivot, m_sizeDelta);
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    SyncFromTransform();
    m_anchoredPosition = position;
    // Children hang off our rect, which is relative to our own pivot: they do not move locally.
    WritePosition();
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    SyncFromTransform();
    SetLayout(m_anchorMin, m_anchorMax, m_pivot, sizeDelta);
    ApplyLayout();
}

void RectTransform::SetSize(const glm::vec2& size) {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    SetSizeDelta(size - (m_anchorMax - m_anchorMin) * parentSize);
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - m_sizeDelta * m_pivot; }

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot);
}

void RectTransform::SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax) {
    SyncFromTransform();
    SetLayout(m_anchorMin, m_anchorMax, m_pivot, offsetMax - offsetMin);
    m_anchoredPosition = offsetMin + m_sizeDelta * m_pivot;
    ApplyLayout();
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& pivot, const glm::vec2& position,
                          const glm::vec2& size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSize(size);
    SetAnchoredPosition(position);
}

namespace {

// Calls fn for every enabled canvas from the entity up (no lists: this runs per element).
template <class Fn>
void ForEachEnabledCanvasUp(const Entity& entity, Fn&& fn) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        if (!e->MightHave<Canvas>()) continue;
        for (const auto& c : e->Components()) {
            if (c->IsPendingDestroy()) continue;
            if (Canvas* canvas = c->As<Canvas>(); canvas && canvas->Enabled() && !fn(canvas)) return;
        }
    }
}

} // namespace

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    ForEachEnabledCanvasUp(GetEntity(), [&](Canvas* c) {
        found = c;
        return false;
    });
    return found;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    ForEachEnabledCanvasUp(GetEntity(), [&](Canvas* c) {
        root = c;
        return true;
    });
    return root;
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    const UiRect r = GetRect();
    const Transform& t = GetTransform();
    corners[0] = t.TransformPoint({r.x, r.y, 0.0f});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0.0f});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0.0f});
}

} // namespace eng
