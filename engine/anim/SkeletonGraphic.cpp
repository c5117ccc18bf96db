#include "engine/anim/SkeletonGraphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "engine/ui/SceneRenderer.h"

namespace eng {
namespace {

// Appends through the scene renderer, so canvas batches keep reusing their storage.
class CanvasSink : public QuadSink {
public:
    explicit CanvasSink(RenderList& list) : m_list(list) {}
    void AddQuad(const std::shared_ptr<const PixelImage>& texture, bool grey, const glm::vec2 (&corners)[4],
                 const glm::vec2 (&uvs)[4], const glm::vec4& color) override {
        SceneRenderer::AddQuad(m_list, texture, grey, corners, uvs, color);
    }

private:
    RenderList& m_list;
};

} // namespace

SkeletonAnimation* SkeletonGraphic::GetSkeletonAnimation() const { return GetComponent<SkeletonAnimation>(); }

void SkeletonGraphic::OnEnable() {
    if (SkeletonAnimation* skel = GetSkeletonAnimation()) skel->drawInWorld = false;
}

void SkeletonGraphic::OnDisable() {
    if (SkeletonAnimation* skel = GetSkeletonAnimation()) skel->drawInWorld = true;
}

void SkeletonGraphic::Populate(RenderList& list, const GraphicDrawContext& context) {
    SkeletonAnimation* skel = GetSkeletonAnimation();
    if (!skel) return;
    skel->drawInWorld = false; // also when the skeleton was added after this graphic
    const glm::mat4 toScreen =
        glm::scale(context.localToScreen, glm::vec3(canvasUnitsPerUnit, canvasUnitsPerUnit, 1.0f));
    glm::vec4 colour = DrawColor();
    colour.a *= context.alpha;
    CanvasSink sink(list);
    skel->DrawQuads(toScreen, sink, colour);
}

} // namespace eng
