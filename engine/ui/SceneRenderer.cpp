#include "engine/ui/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {
namespace {

// A world sprite or another world drawable (skeletons, particles), sorted together.
struct WorldItem {
    const SpriteRenderer* sprite;
    const WorldDrawable* drawable;
    int sortingOrder;
};

struct State {
    Renderer* renderer = nullptr;
    int hookId = 0;
    RenderList list;
    // Batches of earlier frames, emptied but keeping their storage; the back is handed out first.
    std::vector<RenderBatch> spare;
    // Graphics given a depth last frame, to reset before this one.
    std::vector<Ref<Graphic>> drawn;
    std::vector<WorldItem> world; // only within one Build
    bool warnedThrow = false;
    bool depthsLater = false; // the last frame drew nothing and left the depths for RefreshDepths
};

// Never destroyed: a late static destructor may still look at the last frame.
State& St() {
    static State* state = new State;
    return *state;
}

void Recycle(RenderList& list) {
    State& s = St();
    // In reverse, so the first batch of the new frame gets the storage of the old first batch:
    // a static scene then fits every batch in the storage it had.
    for (auto it = list.batches.rbegin(); it != list.batches.rend(); ++it) {
        it->texture.reset();
        it->vertices.clear();
        it->indices.clear();
        s.spare.push_back(std::move(*it));
    }
    list.batches.clear();
}

void CollectWorld(Entity* entity, std::vector<WorldItem>& out) {
    if (!entity->ActiveSelf()) return;
    for (const auto& c : entity->Components()) {
        if (c->IsPendingDestroy() || !c->Enabled()) continue;
        if (auto* sr = c->As<SpriteRenderer>())
            out.push_back({sr, nullptr, sr->sortingOrder});
        else if (auto* d = c->As<WorldDrawable>())
            out.push_back({nullptr, d, d->WorldSortingOrder()});
    }
    for (int i = 0; i < entity->ChildCount(); ++i) CollectWorld(entity->Child(i), out);
}

// Hands a world drawable's quads to the batches, reusing their storage.
class ListSink : public QuadSink {
public:
    explicit ListSink(RenderList& list) : m_list(list) {}
    void AddQuad(const std::shared_ptr<const PixelImage>& texture, bool grey, const glm::vec2 (&corners)[4],
                 const glm::vec2 (&uvs)[4], const glm::vec4& color) override {
        SceneRenderer::AddQuad(m_list, texture, grey, corners, uvs, color);
    }

private:
    RenderList& m_list;
};

void DrawWorld(RenderList& list, const Camera& camera) {
    State& s = St();
    s.world.clear();
    Scene& scene = Scene::Current();
    for (int i = 0; i < scene.RootCount(); ++i) CollectWorld(scene.Root(i), s.world);
    std::stable_sort(s.world.begin(), s.world.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.sortingOrder < b.sortingOrder; });
    const glm::mat4 worldToScreen = camera.WorldToScreenMatrix();
    ListSink sink(list);
    for (const WorldItem& item : s.world) {
        if (item.drawable) {
            try {
                item.drawable->DrawWorld(worldToScreen, sink);
            } catch (const std::exception& e) {
                if (!s.warnedThrow)
                    Log::Error(std::string("SceneRenderer: a world drawable failed to draw: ") + e.what());
                s.warnedThrow = true;
            }
            continue;
        }
        const SpriteRenderer* sr = item.sprite;
        glm::vec3 world[4];
        glm::vec2 uvs[4];
        if (!sr->WorldQuad(world, uvs)) continue;
        glm::vec2 screen[4];
        for (int i = 0; i < 4; ++i) screen[i] = glm::vec2(worldToScreen * glm::vec4(world[i], 1.0f));
        SceneRenderer::AddQuad(list, sr->sprite->image, sr->grey, screen, uvs, sr->color);
    }
    s.world.clear();
}

void DrawLayer(RenderList& list, const Canvas& canvas) {
    State& s = St();
    const glm::mat4 worldToScreen = canvas.WorldToScreenMatrix();
    int depth = 0;
    for (Graphic* g : canvas.Graphics()) {
        if (!g->IsActiveAndEnabled()) continue;
        const float alpha = CanvasGroup::EffectiveAlpha(g->GetEntity());
        if (!(alpha > 0.0f)) continue; // faded out: not drawn and not hit
        GraphicDrawContext context;
        context.localToScreen = worldToScreen * g->GetTransform().LocalToWorldMatrix();
        context.alpha = std::min(alpha, 1.0f);
        context.pixelsPerUnit = SceneRenderer::PixelsPerUnit(context.localToScreen);
        g->SetDepth(depth++);
        s.drawn.emplace_back(g);
        try {
            g->Populate(list, context);
        } catch (const std::exception& e) {
            if (!s.warnedThrow)
                Log::Error("SceneRenderer: graphic '" + g->Name() + "' failed to draw: " + e.what());
            s.warnedThrow = true;
        }
    }
}

// The enabled canvas groups of one entity, in component order, and whether one of them
// ignores the groups above.
struct GroupLevel {
    std::vector<float> alphas;
    bool stop = false;
};

// Appends the entity's groups as a level; false when it has none.
bool PushGroups(const Entity& entity, std::vector<GroupLevel>& levels, std::size_t& used) {
    if (!entity.MightHave<CanvasGroup>()) return false;
    bool any = false;
    for (const auto& c : entity.Components()) {
        if (c->IsPendingDestroy()) continue;
        const CanvasGroup* g = c->As<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!any) {
            if (levels.size() <= used) levels.emplace_back();
            levels[used].alphas.clear();
            levels[used].stop = false;
            ++used;
            any = true;
        }
        levels[used - 1].alphas.push_back(g->alpha);
        levels[used - 1].stop = levels[used - 1].stop || g->ignoreParentGroups;
    }
    return any;
}

// Depths alone: the walk Canvas::Graphics makes, carrying the canvas groups down so that each
// graphic's alpha is the product CanvasGroup::EffectiveAlpha forms (same factors, same order:
// from the graphic up) without walking up from every graphic.
class DepthWalk {
public:
    void Layer(const Canvas& canvas) {
        Entity& root = canvas.GetEntity();
        if (!root.ActiveInHierarchy()) return;
        // Groups above the layer's entity, outermost first.
        std::vector<const Entity*> above;
        for (const Entity* e = root.Parent(); e; e = e->Parent()) above.push_back(e);
        m_used = 0;
        for (auto it = above.rbegin(); it != above.rend(); ++it) PushGroups(**it, m_levels, m_used);
        m_depth = 0;
        Visit(root, true);
    }

private:
    void Visit(Entity& entity, bool isStart) {
        if (!entity.ActiveSelf()) return;
        if (!isStart) {
            if (entity.MightHave<Canvas>())
                for (const auto& c : entity.Components()) {
                    if (c->IsPendingDestroy()) continue;
                    const Canvas* nested = c->As<Canvas>();
                    if (!nested || !nested->Enabled()) continue;
                    if (nested->overrideSorting) return; // a layer of its own
                    break;                               // only the first enabled canvas counts
                }
        }
        const std::size_t usedBefore = m_used;
        PushGroups(entity, m_levels, m_used);
        if (entity.MightHave<Graphic>()) {
            float alpha = 1.0f;
            bool alphaKnown = false;
            for (const auto& c : entity.Components()) {
                if (c->IsPendingDestroy()) continue;
                Graphic* g = c->As<Graphic>();
                if (!g || !g->Enabled()) continue;
                if (!alphaKnown) {
                    alpha = Alpha();
                    alphaKnown = true;
                }
                if (!(alpha > 0.0f)) continue; // faded out: not hit
                g->SetDepth(m_depth++);
                St().drawn.emplace_back(g);
            }
        }
        for (int i = 0; i < entity.ChildCount(); ++i) Visit(*entity.Child(i), false);
        m_used = usedBefore;
    }

    float Alpha() const {
        float a = 1.0f;
        for (std::size_t i = m_used; i-- > 0;) {
            for (float f : m_levels[i].alphas) a *= f;
            if (m_levels[i].stop) break;
        }
        return a;
    }

    std::vector<GroupLevel> m_levels; // levels [0, m_used) are the path's, outermost first
    std::size_t m_used = 0;
    int m_depth = 0;
};

void ForgetDepths() {
    State& s = St();
    for (const Ref<Graphic>& ref : s.drawn)
        if (Graphic* g = ref.Get()) g->SetDepth(-1);
    s.drawn.clear();
}

std::vector<Canvas*> RootsFollowTheScreen() {
    std::vector<Canvas*> layers = Canvas::AllSorted();
    for (Canvas* c : layers)
        if (c->IsRootCanvas()) c->UpdateRoot();
    return layers;
}

void WalkDepths(const std::vector<Canvas*>& layers) {
    static DepthWalk walk; // keeps its level storage from frame to frame
    for (const Canvas* c : layers) walk.Layer(*c);
}

void DrawLayers(RenderList* list) {
    const std::vector<Canvas*> layers = RootsFollowTheScreen();
    if (list) {
        for (const Canvas* c : layers) DrawLayer(*list, *c);
        return;
    }
    WalkDepths(layers);
}

void RenderFrame() {
    State& s = St();
    if (s.renderer && !s.renderer->WantsGeometry()) {
        // Nothing is drawn: the roots follow the screen now, the depths wait for a hit test.
        Recycle(s.list);
        ForgetDepths();
        const Camera* camera = Camera::Main();
        s.list.clearColor = camera ? camera->backgroundColor : RenderList().clearColor;
        // Root canvases are separate trees, so they follow the screen in any order: no sort.
        Canvas::UpdateAllRoots();
        s.depthsLater = true;
    } else {
        s.depthsLater = false;
        SceneRenderer::Build(s.list);
    }
    if (s.renderer) s.renderer->Render(s.list);
}

} // namespace

void SceneRenderer::Build(RenderList& list) {
    St().depthsLater = false;
    Recycle(list);
    ForgetDepths();

    Camera* camera = Camera::Main();
    list.clearColor = camera ? camera->backgroundColor : RenderList().clearColor;
    if (camera) DrawWorld(list, *camera);
    DrawLayers(&list);
}

void SceneRenderer::RefreshDepths() {
    State& s = St();
    if (!s.depthsLater) return;
    s.depthsLater = false;
    WalkDepths(Canvas::AllSorted());
}

void SceneRenderer::BuildDepths(RenderList& list) {
    St().depthsLater = false;
    Recycle(list);
    ForgetDepths();
    const Camera* camera = Camera::Main();
    list.clearColor = camera ? camera->backgroundColor : RenderList().clearColor;
    DrawLayers(nullptr);
}

void SceneRenderer::Install(Renderer& renderer) {
    State& s = St();
    s.renderer = &renderer;
    if (s.hookId != 0) Engine::RemoveHook(s.hookId);
    s.hookId = Engine::AddHook(FramePhase::Render, [] { RenderFrame(); });
}

void SceneRenderer::Uninstall() {
    State& s = St();
    if (s.hookId != 0) Engine::RemoveHook(s.hookId);
    s.hookId = 0;
    s.renderer = nullptr;
    s.depthsLater = false;
}

bool SceneRenderer::IsInstalled() { return St().hookId != 0; }

const RenderList& SceneRenderer::LastList() { return St().list; }

RenderBatch& SceneRenderer::Batch(RenderList& list, const std::shared_ptr<const PixelImage>& texture,
                                  bool grey) {
    if (!list.batches.empty() && list.batches.back().texture == texture && list.batches.back().grey == grey)
        return list.batches.back();
    State& s = St();
    if (s.spare.empty()) return list.BatchFor(texture, grey);
    RenderBatch& batch = list.batches.emplace_back(std::move(s.spare.back()));
    s.spare.pop_back();
    batch.texture = texture;
    batch.grey = grey;
    return batch;
}

void SceneRenderer::AddQuad(RenderList& list, const std::shared_ptr<const PixelImage>& texture, bool grey,
                            const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                            const glm::vec4& color) {
    RenderBatch& batch = Batch(list, texture, grey);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], color});
    for (std::uint32_t i : kQuadIndices) batch.indices.push_back(base + i);
}

float SceneRenderer::PixelsPerUnit(const glm::mat4& localToScreen) {
    float ppu = glm::length(glm::vec2(localToScreen[1]));
    if (!(ppu > 1e-6f) || !std::isfinite(ppu)) ppu = glm::length(glm::vec2(localToScreen[0]));
    if (!(ppu > 1e-6f) || !std::isfinite(ppu)) ppu = 1.0f;
    return ppu;
}

} // namespace eng
