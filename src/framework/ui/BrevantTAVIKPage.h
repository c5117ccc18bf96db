#pragma once
// A menu or dialog: one UI layer (Canvas) with its own sorting order, a CanvasGroup for opacity
// and touches, a radius raycaster and its buttons. A page fades itself in while enabled and out
// while disabled, and switches its entity off once faded out. The CanvasGroup's blocksRaycasts
// flag is the page's enabled state. Pages live as children of the page registry
// (BrevantTAVIKUIHandler), which finds them by their exact class.

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/BrevantTAVIKPreSet.h"

namespace eng {
class Button;
class Canvas;
class CanvasGroup;
class Image;
} // namespace eng

namespace Brevant::TAVIK {

class BrevantTAVIKRadiusRaycaster;

/// The answers a message box can report.
enum class MB {
    INVALID = -1,
    YES = 0,
    NO = 1,
    OK = 2,
    CANCEL = 3,
    QUIT = 4,
    CONTINUE = 5,
    RETRY = 6,
    LATER = 7,
    RATE = 8,
    WATCH = 9,
    COUNT = 10,
};

class BrevantTAVIKPage : public BrevantTAVIKPreSet {
public:
    /// Hides its owner while any page of its list is enabled.
    class Helper {
    public:
        /// Pages whose being enabled hides the owner.
        std::vector<eng::Ref<BrevantTAVIKPage>> m_list;
        bool m_hasChanged = false;
        /// The result of the previous ShouldHide().
        bool m_statusRem = false;

        /// Adds the registry's page of that exact class (nothing without a registry or page, or
        /// when it is listed already).
        void AddMenu(const std::type_info& type);
        template <class T>
        void AddMenu() {
            AddMenu(typeid(T));
        }
        /// Adds the page unless it is listed.
        void AddMenu(BrevantTAVIKPage* page);
        void Clear();
        /// True when some listed page is enabled; records whether that changed since last call.
        bool ShouldHide();
        bool HasChanged() const { return m_hasChanged; }
    };

    /// Sorting order that pinned pages use; such a page keeps its order when enabled.
    static constexpr int kPinnedSortingOrder = 32767;

    // Fields in the order of the page layout.
    /// Authoring-time request: the next validation runs SetUp(true) once.
    bool m_validate = false;
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    /// The dark backdrop of a dialog: the Image of the direct child named "DarkPanel".
    eng::Ref<eng::Image> m_darkBG;
    /// Every button below the page, inactive ones included.
    std::vector<eng::Ref<eng::Button>> m_buttons;
    eng::Ref<eng::Canvas> m_canvas;
    eng::Ref<BrevantTAVIKRadiusRaycaster> m_raycaster;
    /// Never take touches, never modal, no back key.
    bool m_dontUseRaycaster = false;
    /// Enabling keeps the sorting order.
    bool m_dontChangeOrder = false;
    /// 0 hidden .. 1 fully shown; copied to the opacity every frame.
    float m_fTransitionFactor = 0.0f;
    float m_fVelocity = 0.0f;
    /// Smoothing time of the fade, seconds.
    float m_fSmoothDampTime = 0.15f;
    /// Position among the registry's children; -1 until registered.
    int m_index = -1;
    /// Seconds since the page was last enabled.
    float m_timer = 0.0f;
    Helper m_helper;

    /// Looks up the group, layer, backdrop, buttons and raycaster that are still missing (all
    /// of them with `editor`).
    void SetUp(bool editor) override;
    /// Authoring-time validation: SetUp(true) once when m_validate is set.
    virtual void OnValidate();
    /// Enables (shows, raises, takes touches) or disables (fades out) the page.
    virtual void Enable(bool bEnable);
    /// True when the page has a "DarkPanel" backdrop that catches touches and uses its raycaster.
    virtual bool IsModalUI() const;
    /// Base: logs the button's name and plays the click sound. Menus call it first.
    virtual void OnButtonClicked(eng::Button* button);
    /// The answer of a message box; empty here.
    virtual void OnMessageReceiver(MB mbSent, const std::string& id);
    /// Base: plays the click sound.
    virtual void OnBackButtonDown();

    /// The blocks-touches flag of the group.
    bool IsEnabled() const;
    /// Switches the page's entity on or off at once.
    void Show(bool bShow);
    /// Takes the registry's next sorting order, unless pinned (32767) or m_dontChangeOrder.
    void UpdateSortingOrder();
    void SetSortingOrder(int order);
    /// The layer's sorting order; 0 without a layer.
    int GetSortingOrder() const;
    /// Switches the raycaster on unless m_dontUseRaycaster or there is none.
    void EnableRaycaster();
    void DisableRaycaster();
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    eng::Canvas* GetCanvas() const;

    float TransitionFactor() const { return m_fTransitionFactor; }
    void SetTransitionFactor(float factor) { m_fTransitionFactor = factor; }

    /// Gathers the buttons (when `reset` or none are known) and wires each one's click to
    /// OnButtonClicked, replacing listeners that code added before.
    void UpdateButtonOnClickedListenter(bool reset);
    /// The same wiring for one extra button.
    void AddButton(eng::Button* button);

    /// Highest sorting order first: -1 when m1's order is greater, 1 when smaller, else 0.
    static int SortingOrderSort(const BrevantTAVIKPage* m1, const BrevantTAVIKPage* m2);
    /// The button's entity is named `bname`.
    static bool IsName(const eng::Button* button, const std::string& bname);

protected:
    /// Creation: every page starts hidden, inactive and disabled. Overrides call this first.
    void Awake() override;
    /// The per-frame fade, back key and hide-helper step. Overrides call this first.
    void Update() override;
    /// Whenever the entity goes inactive the page becomes fully transparent.
    void OnDisable() override;

private:
    void SetOpacity(float alpha);
    void WireButton(eng::Button* button);
};

} // namespace Brevant::TAVIK
