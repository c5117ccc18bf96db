#pragma once
// The root of a UI tree. A root canvas follows the screen: its size is the screen in canvas units
// and its transform maps canvas units to screen pixels (overlay) or to the camera's view plane.
// Root canvases and nested ones with overrideSorting are the drawing layers.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Versioned.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutVersion.h"

namespace eng {

class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    /// A change moves LayoutVersion: whether the screen drives the canvas's rect hangs on it.
    Versioned<RenderMode, LayoutVersion> renderMode = RenderMode::ScreenSpaceOverlay;
    /// Layer order (lower draws first); a nested canvas uses it only with overrideSorting.
    int sortingOrder = 0;
    /// A nested canvas drawn as its own layer.
    bool overrideSorting = false;
    /// The camera of a ScreenSpaceCamera / WorldSpace canvas (the main camera when null).
    Ref<Camera> worldCamera;
    /// Distance of a ScreenSpaceCamera canvas in front of its camera.
    float planeDistance = 100.0f;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    /// Scale canvas units to the screen from the reference resolution (else 1 unit = 1 pixel).
    bool scaleWithScreenSize = true;

    /// Screen pixels per canvas unit (the root canvas's factor for a nested canvas).
    float ScaleFactor() const;
    /// No enabled Canvas above it.
    bool IsRootCanvas() const;
    /// A drawing layer of its own: a root canvas or a nested one with overrideSorting.
    bool IsLayer() const;
    /// The layer this canvas draws in (itself when it is one).
    Canvas* LayerCanvas() const;
    /// The topmost canvas of its tree (itself when root).
    Canvas* RootCanvas() const;
    /// The sorting order of its layer.
    int EffectiveSortingOrder() const;
    /// The render mode of its root canvas.
    RenderMode EffectiveRenderMode() const;
    /// The camera used for events and conversions: null for overlay, else worldCamera or the
    /// main camera (null too when there is no camera at all: then it behaves as an overlay).
    Camera* EventCamera() const;
    /// World space to screen pixels (identity for overlay); affine because cameras are orthographic.
    glm::mat4 WorldToScreenMatrix() const;
    /// A world point on screen (x, y in pixels; z the distance in front of the camera, 0 for overlay).
    glm::vec3 ToScreen(const glm::vec3& world) const;
    /// The screen point on the canvas plane, in world space.
    glm::vec3 FromScreen(const glm::vec2& screen) const;

    /// Makes a root canvas follow the screen (size, position, scale). Cheap and idempotent;
    /// called every frame before input and before drawing. Does nothing for a nested canvas.
    void UpdateRoot();
    /// UpdateRoot for every active root canvas of the scene.
    static void UpdateAllRoots();
    /// The canvases between OnEnable and OnDisable, in scene order.
    static const std::vector<Canvas*>& AllEnabled();

    /// Every active layer canvas in draw order: world and camera canvases before screen overlays,
    /// each by sortingOrder ascending, then scene order.
    static std::vector<Canvas*> AllSorted();
    /// The active, enabled graphics this canvas draws, in hierarchy (draw) order; nested
    /// overrideSorting canvases are left out (they are layers of their own).
    std::vector<Graphic*> Graphics() const;
    /// The RectTransform on the canvas entity.
    RectTransform* GetRectTransform() const;

    ~Canvas() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 m_lastSize{-1.0f};
    bool m_warnedNoCamera = false;
    // The root, asked by every layout and hit test, kept until the tree or a switch changes.
    mutable Canvas* m_root = nullptr;
    mutable LayoutStamp m_rootStamp;
    // What the last UpdateRoot of a screen overlay read and wrote: it runs twice a frame, and
    // while the screen, the scaling, the layout and its own writes stand it has nothing to do.
    struct Followed {
        bool known = false;
        LayoutStamp stamp;
        int width = 0, height = 0;
        glm::vec2 reference{0.0f};
        bool scale = false;
        float factor = 0.0f;
    };
    Followed m_followed;
    /// The overlay's rect and transform still hold what UpdateRoot would write now.
    bool StillFollowing() const;
};

} // namespace eng
