#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectTransform* RectTransform::ParentRect() const {
    Entity* parent = GetEntity().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsDrivenByCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->Enabled() && canvas->IsRootCanvas() &&
           canvas->renderMode != Canvas::RenderMode::WorldSpace;
}

glm::vec2 RectTransform::Size() const {
    if (IsDrivenByCanvas()) return m_sizeDelta;
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
}

UiRect RectTransform::GetRect() const {
    const glm::vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const UiRect p = parent->GetRect();
    const glm::vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return p.Min() + anchor * p.Size();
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
    if (!m_written && GetComponent<Canvas>()) {
        // A canvas that stopped following the screen (now in world space) stays where it is.
        const glm::vec3& local = GetTransform().LocalPosition();
        m_anchoredPosition = glm::vec2(local.x, local.y) - AnchorReference();
    }
    SyncFromTransform();
    const glm::vec2 xy = AnchorReference() + m_anchoredPosition;
    Transform& t = GetTransform();
    t.SetLocalPosition({xy.x, xy.y, t.LocalPosition().z});
    m_writtenLocal = xy;
    m_written = true;
}

void RectTransform::ApplyChildren() {
    Entity& entity = GetEntity();
    for (int i = 0; i < entity.ChildCount(); ++i)
        if (RectTransform* child = entity.Child(i)->GetComponent<RectTransform>()) child->ApplyLayout();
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
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    ApplyLayout();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    SyncFromTransform();
    m_pivot = pivot;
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
    m_sizeDelta = sizeDelta;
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
    m_sizeDelta = offsetMax - offsetMin;
    m_anchoredPosition = offsetMin + m_sizeDelta * m_pivot;
    ApplyLayout();
}

Canvas* RectTransform::GetCanvas() const {
    for (const Entity* e = &GetEntity(); e; e = e->Parent())
        for (Canvas* c : e->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const Entity* e = &GetEntity(); e; e = e->Parent())
        for (Canvas* c : e->GetComponents<Canvas>())
            if (c->Enabled()) root = c;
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
