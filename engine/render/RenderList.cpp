#include "engine/render/RenderList.h"

namespace eng {

void RenderList::Clear() { batches.clear(); }

RenderBatch& RenderList::BatchFor(const std::shared_ptr<const PixelImage>& texture, bool grey) {
    if (!batches.empty() && batches.back().texture == texture && batches.back().grey == grey)
        return batches.back();
    RenderBatch& batch = batches.emplace_back();
    batch.texture = texture;
    batch.grey = grey;
    return batch;
}

void RenderList::AddQuad(const std::shared_ptr<const PixelImage>& texture, bool grey,
                         const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color) {
    RenderBatch& batch = BatchFor(texture, grey);
    auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], color});
    for (std::uint32_t i : kQuadIndices) batch.indices.push_back(base + i);
}

std::size_t RenderList::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& b : batches) n += b.indices.size() / 3;
    return n;
}

} // namespace eng
