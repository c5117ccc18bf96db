#include "engine/render/SpriteRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRegistry.h"

namespace eng {

bool SpriteRenderer::SetSprite(std::string_view name) {
    sprite = name.empty() ? nullptr : SpriteRegistry::Find(name);
    return sprite != nullptr;
}

glm::vec2 SpriteRenderer::LocalSize() const {
    if (!sprite || !sprite->Valid()) return glm::vec2(0.0f);
    return sprite->SizeInUnits();
}

bool SpriteRenderer::WorldQuad(glm::vec3 (&corners)[4], glm::vec2 (&uvs)[4]) const {
    if (!sprite || !sprite->Valid()) return false;
    const glm::vec2 size = sprite->SizeInUnits();
    const glm::vec2 min = -sprite->pivot * size;
    const glm::vec2 max = min + size;
    // A flip mirrors the drawing about the pivot (the entity's origin), as a turned-around
    // character should; the uvs stay with their corners.
    const glm::vec2 mirror(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(toWorld * glm::vec4(local[i] * mirror, 0.0f, 1.0f));

    sprite->CornerUvs(uvs);
    return true;
}

void SpriteRenderer::Populate(RenderList& list, const glm::mat4& worldToScreen) const {
    glm::vec3 world[4];
    glm::vec2 uvs[4];
    if (!WorldQuad(world, uvs)) return;
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = glm::vec2(worldToScreen * glm::vec4(world[i], 1.0f));
    list.AddQuad(sprite->image, grey, screen, uvs, color);
}

} // namespace eng
