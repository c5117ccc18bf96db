#pragma once
// Builds the frame's render list from the scene: the clear colour of the main camera, the world's
// sprites and other world drawables (skeletons, particle systems) by sortingOrder (equal ones in
// scene order) through the main camera, then every canvas layer in Canvas::AllSorted() order
// with its graphics in hierarchy order (last child on top).
// Each drawn graphic gets its depth in draw order within its layer; a graphic under a CanvasGroup
// whose alpha comes to 0 is skipped and keeps depth -1, so it is neither drawn nor hit.
//
// Batches of the previous frame lend their storage to the next, so a static scene draws without
// growing or reallocating the list.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"

namespace eng {

class SceneRenderer {
public:
    /// Fills the list with what the current scene shows (the list is cleared first).
    static void Build(RenderList& list);
    /// What Build does for hit tests alone: root canvases follow the screen and every graphic
    /// gets the depth Build would give it, but no geometry is made (the list is left empty).
    static void BuildDepths(RenderList& list);

    /// Gives the graphics the depths of the last frame that left them for later: a renderer
    /// that wants no geometry (headless) has them worked out when a hit test first asks.
    static void RefreshDepths();

    /// Builds and draws with this renderer every frame, from the engine's render phase (depths
    /// only when the renderer wants no geometry); a second call switches renderers. The renderer
    /// must outlive the installation (or call Uninstall).
    static void Install(Renderer& renderer);
    /// Stops drawing from the render phase.
    static void Uninstall();
    static bool IsInstalled();
    /// The list the installed hook built last (empty before its first frame).
    static const RenderList& LastList();

    /// The batch to append to: the last one when texture and material match, else a new one that
    /// reuses the storage of a batch from an earlier frame.
    static RenderBatch& Batch(RenderList& list, const std::shared_ptr<const PixelImage>& texture, bool grey);
    /// Appends a quad; corners and uvs run bottom-left, bottom-right, top-right, top-left.
    static void AddQuad(RenderList& list, const std::shared_ptr<const PixelImage>& texture, bool grey,
                        const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color);
    /// Screen pixels per local unit of a local-to-screen matrix (its vertical scale; 1 when flat).
    static float PixelsPerUnit(const glm::mat4& localToScreen);
};

} // namespace eng
