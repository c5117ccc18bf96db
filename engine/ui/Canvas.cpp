#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {

// Never destroyed: canvases of templates' prototypes may die during static destruction.
EnabledRegistry<Canvas>& Registry() {
    static auto* registry = new EnabledRegistry<Canvas>();
    return *registry;
}

// The first enabled canvas on the entity (these run for every entity every frame: no lists).
Canvas* EnabledCanvasOn(const Entity& entity) {
    if (!entity.MightHave<Canvas>()) return nullptr;
    for (const auto& c : entity.Components()) {
        if (c->IsPendingDestroy()) continue;
        if (Canvas* canvas = c->As<Canvas>(); canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

// Where a canvas sits in the scene tree: the root's index, the child indices down to its
// entity, then -1 and its place among the entity's components. Keys compare in the order a
// depth-first walk of the scene meets the canvases (an entity's own before its children's).
std::vector<int> TreeKey(const Canvas& canvas) {
    std::vector<int> key;
    const Entity& entity = canvas.GetEntity();
    const auto& components = entity.Components();
    int index = 0;
    while (index < static_cast<int>(components.size()) &&
           components[static_cast<std::size_t>(index)].get() != &canvas)
        ++index;
    key.push_back(index);
    key.push_back(-1);
    for (const Entity* e = &entity; e; e = e->Parent()) key.push_back(e->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

void CollectGraphics(Entity* entity, bool isStart, std::vector<Graphic*>& out) {
    if (!entity->ActiveSelf()) return;
    if (!isStart) {
        Canvas* nested = EnabledCanvasOn(*entity);
        if (nested && nested->overrideSorting) return; // a layer of its own
    }
    if (entity->MightHave<Graphic>())
        for (const auto& c : entity->Components()) {
            if (c->IsPendingDestroy()) continue;
            if (Graphic* g = c->As<Graphic>(); g && g->Enabled()) out.push_back(g);
        }
    for (int i = 0; i < entity->ChildCount(); ++i) CollectGraphics(entity->Child(i), false, out);
}

} // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetEntity().AddComponent<RectTransform>();
    UpdateRoot();
}

Canvas::~Canvas() { Registry().Remove(this); }

void Canvas::OnEnable() {
    Registry().Add(this);
    UpdateRoot();
}

void Canvas::OnDisable() { Registry().Remove(this); }

const std::vector<Canvas*>& Canvas::AllEnabled() { return Registry().Items(); }

RectTransform* Canvas::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
    for (const Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (EnabledCanvasOn(*e)) return false;
    return true;
}

bool Canvas::IsLayer() const { return overrideSorting || IsRootCanvas(); }

Canvas* Canvas::LayerCanvas() const {
    for (const Entity* e = &GetEntity(); e; e = e->Parent()) {
        Canvas* c = e == &GetEntity() ? const_cast<Canvas*>(this) : EnabledCanvasOn(*e);
        if (c && c->IsLayer()) return c;
    }
    return const_cast<Canvas*>(this);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (Canvas* c = EnabledCanvasOn(*e)) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const { return LayerCanvas()->sortingOrder; }

Canvas::RenderMode Canvas::EffectiveRenderMode() const { return RootCanvas()->renderMode; }

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root != this) return root->ScaleFactor();
    if (!scaleWithScreenSize || renderMode == RenderMode::WorldSpace) return 1.0f;
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // A screen taller than the reference keeps the full reference width; a wider one the height.
    if (w / h < referenceResolution.x / referenceResolution.y) return w / referenceResolution.x;
    return h / referenceResolution.y;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    return Camera::Main();
}

glm::mat4 Canvas::WorldToScreenMatrix() const {
    const Camera* camera = EventCamera();
    return camera ? camera->WorldToScreenMatrix() : glm::mat4(1.0f);
}

glm::vec3 Canvas::ToScreen(const glm::vec3& world) const {
    const Camera* camera = EventCamera();
    if (!camera) return {world.x, world.y, 0.0f};
    return camera->WorldToScreenPoint(world);
}

glm::vec3 Canvas::FromScreen(const glm::vec2& screen) const {
    const Camera* camera = EventCamera();
    glm::vec3 world;
    if (const RectTransform* rt = GetRectTransform();
        rt && RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen, camera, world))
        return world;
    if (!camera) return {screen.x, screen.y, GetTransform().Position().z};
    return camera->ScreenToWorldPoint({screen.x, screen.y, planeDistance});
}

void Canvas::UpdateRoot() {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;

    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float factor = ScaleFactor();
    const glm::vec2 size(w / factor, h / factor);

    // The root rect is centred on its transform; anchors mean nothing without a parent rect.
    const bool pivotMoved = rt->m_pivot != glm::vec2(0.5f);
    rt->m_anchorMin = rt->m_anchorMax = rt->m_pivot = glm::vec2(0.5f);
    rt->m_sizeDelta = size;
    rt->m_written = false; // the rect's own position is not ours to keep while driven

    Transform& t = GetTransform();
    Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? EventCamera() : nullptr;
    if (renderMode == RenderMode::ScreenSpaceCamera && !camera && !m_warnedNoCamera) {
        Log::Warning("Canvas '" + Name() + "' draws for a camera but there is none; drawn as an overlay");
        m_warnedNoCamera = true;
    }
    if (!camera) {
        t.SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(factor));
    } else {
        const Transform& ct = camera->GetTransform();
        t.SetPosition(ct.Position() + ct.Forward() * planeDistance);
        t.SetRotation(ct.Rotation());
        // Fill the view: the screen's height in canvas units spans the camera's visible height.
        float scale = 2.0f * camera->orthographicSize * factor / h;
        glm::vec3 local(scale);
        if (const Transform* parent = t.Parent()) local /= parent->LossyScale();
        t.SetLocalScale(local);
    }

    if (size != m_lastSize || pivotMoved) {
        m_lastSize = size;
        rt->ApplyChildren();
    }
}

void Canvas::UpdateAllRoots() {
    // Over a copy: the list is short, and a layout pass must not see it change under its feet.
    static std::vector<Ref<Canvas>> canvases;
    canvases.clear();
    for (Canvas* c : Registry().Items())
        if (!c->IsPendingDestroy() && c->GetEntity().IsInScene()) canvases.emplace_back(c);
    for (const Ref<Canvas>& ref : canvases)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->UpdateRoot();
}

std::vector<Canvas*> Canvas::AllSorted() {
    // The enabled canvases are few; sorting them into scene order beats walking every entity.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : Registry().Items()) {
        if (c->IsPendingDestroy() || !c->IsActiveAndEnabled() || !c->GetEntity().IsInScene()) continue;
        if (c->IsLayer()) keyed.emplace_back(TreeKey(*c), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> layers;
    layers.reserve(keyed.size());
    for (const auto& k : keyed) layers.push_back(k.second);
    // Canvases in the world are part of the scene's picture; screen overlays lie over all of it.
    const auto overlay = [](const Canvas* c) { return c->renderMode == RenderMode::ScreenSpaceOverlay; };
    std::stable_sort(layers.begin(), layers.end(), [&](const Canvas* a, const Canvas* b) {
        if (overlay(a) != overlay(b)) return !overlay(a);
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    return layers;
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    if (!GetEntity().ActiveInHierarchy()) return out;
    CollectGraphics(&GetEntity(), true, out);
    return out;
}

} // namespace eng
