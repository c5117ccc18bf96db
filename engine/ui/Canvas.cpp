#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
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

// Moves whenever a canvas joins or leaves the registry.
std::uint64_t g_registryVersion = 0;

void Enlist(Canvas* canvas) {
    Registry().Add(canvas);
    ++g_registryVersion;
}

void Delist(Canvas* canvas) {
    Registry().Remove(canvas);
    ++g_registryVersion;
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

Canvas::~Canvas() { Delist(this); }

void Canvas::OnEnable() {
    Enlist(this);
    UpdateRoot();
}

void Canvas::OnDisable() { Delist(this); }

const std::vector<Canvas*>& Canvas::AllEnabled() { return Registry().Items(); }

RectTransform* Canvas::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

bool Canvas::IsLayer() const { return overrideSorting || IsRootCanvas(); }

Canvas* Canvas::LayerCanvas() const {
    for (const Entity* e = &GetEntity(); e; e = e->Parent()) {
        Canvas* c = e == &GetEntity() ? const_cast<Canvas*>(this) : EnabledCanvasOn(*e);
        if (c && c->IsLayer()) return c;
    }
    return const_cast<Canvas*>(this);
}

Canvas* Canvas::RootCanvas() const {
    const LayoutStamp now = LayoutStamp::Now();
    if (m_rootStamp == now) return m_root;
    Canvas* root = const_cast<Canvas*>(this);
    for (const Entity* e = GetEntity().Parent(); e; e = e->Parent())
        if (Canvas* c = EnabledCanvasOn(*e)) root = c;
    m_root = root;
    m_rootStamp = now;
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

bool Canvas::StillFollowing() const {
    const Followed& f = m_followed;
    if (!f.known || !(f.stamp == LayoutStamp::Now()) || f.width != Screen::Width() ||
        f.height != Screen::Height() || f.scale != scaleWithScreenSize ||
        !SameBits(f.reference, referenceResolution))
        return false;
    const Transform& t = GetTransform();
    const glm::vec3 centre(static_cast<float>(f.width) * 0.5f, static_cast<float>(f.height) * 0.5f, 0.0f);
    return SameBits(t.LocalPosition(), centre) &&
           SameBits(t.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) &&
           SameBits(t.LocalScale(), glm::vec3(f.factor));
}

void Canvas::UpdateRoot() {
    if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    if (renderMode == RenderMode::ScreenSpaceOverlay && StillFollowing()) return;
    m_followed.known = false;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;

    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float factor = ScaleFactor();
    const glm::vec2 size(w / factor, h / factor);

    // The root rect is centred on its transform; anchors mean nothing without a parent rect.
    const bool pivotMoved = rt->m_pivot != glm::vec2(0.5f);
    rt->SetLayout(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), size);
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
    if (renderMode == RenderMode::ScreenSpaceOverlay)
        m_followed = {true,
                      LayoutStamp::Now(),
                      Screen::Width(),
                      Screen::Height(),
                      referenceResolution,
                      scaleWithScreenSize,
                      factor};
}

void Canvas::UpdateAllRoots() {
    // Which canvases follow the screen changes only with the tree, a switch, a render mode or the
    // registry, so the list is kept from call to call (twice a frame) until one of them moves.
    // A layout pass runs no hooks, so the list cannot change under its feet.
    struct Roots {
        std::vector<Ref<Canvas>> canvases;
        LayoutStamp stamp;
        std::uint64_t active = 0;
        std::uint64_t registry = 0;
    };
    static Roots roots;
    const LayoutStamp now = LayoutStamp::Now();
    if (!(roots.stamp == now) || roots.active != Entity::AnyActiveVersion() ||
        roots.registry != g_registryVersion) {
        roots.canvases.clear();
        for (Canvas* c : Registry().Items())
            if (!c->IsPendingDestroy() && c->GetEntity().IsInScene() && c->IsActiveAndEnabled() &&
                c->renderMode != RenderMode::WorldSpace && c->IsRootCanvas())
                roots.canvases.emplace_back(c);
        roots.stamp = now;
        roots.active = Entity::AnyActiveVersion();
        roots.registry = g_registryVersion;
    }
    for (const Ref<Canvas>& ref : roots.canvases)
        if (Canvas* c = ref.Get()) c->UpdateRoot();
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
