#pragma once
// Scene scaffolding for the page and radius-raycaster tests: a headless 540×960 world whose
// canvases are drawn by the real render list builder every frame (so graphics get their real
// depths), a scene-wide radius raycast handler, test pages with buttons, and taps through the
// real input queue.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "framework/ui/BrevantTAVIKRadiusTouchUI.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "support/DrawnUi.h"
#include "support/EngineFixture.h"

namespace page_test {

using Brevant::TAVIK::BrevantTAVIKPage;
using Brevant::TAVIK::BrevantTAVIKRadiusRaycaster;
using Brevant::TAVIK::BrevantTAVIKRadiusRaycastHandler;
using Brevant::TAVIK::BrevantTAVIKRadiusTouchUI;
using Brevant::TAVIK::BrevantTAVIKUIHandler;

/// The screen centre: canvas units equal pixels at 540×960, and anchored positions count from it.
inline constexpr glm::vec2 kCentre{270.0f, 480.0f};

/// A menu that records what reaches it. Each N is a class of its own, as every menu is.
template <int N>
class TestPage : public BrevantTAVIKPage {
public:
    std::vector<std::string> clicks;
    int backs = 0;

    void OnButtonClicked(eng::Button* button) override {
        BrevantTAVIKPage::OnButtonClicked(button);
        clicks.push_back(button ? button->GetEntity().Name() : std::string());
    }
    void OnBackButtonDown() override {
        BrevantTAVIKPage::OnBackButtonDown();
        ++backs;
    }
};
using PageA = TestPage<0>;
using PageB = TestPage<1>;
using PageC = TestPage<2>;
/// A subclass: must not be found as its base class.
class DerivedPageA : public PageA {};

struct PageOptions {
    int sortingOrder = 0;
    bool modal = false; // a "DarkPanel" backdrop that catches touches
    bool dontUseRaycaster = false;
    bool dontChangeOrder = false;
    /// Buttons: name, centre (canvas units from the centre), size.
    struct ButtonDesc {
        std::string name;
        glm::vec2 position{0.0f};
        glm::vec2 size{40.0f};
    };
    std::vector<ButtonDesc> buttons;
};

class PageSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_ui.Install();
    }
    void TearDown() override {
        m_ui.StopDrawing();
        EngineTest::TearDown();
        m_ui.UninstallEvents();
    }

    /// An empty world again (for loops over a table of scenes).
    static void ResetScene() { eng::Engine::Reset(); }

    /// The scene-wide handler on an entity of its own.
    static BrevantTAVIKRadiusRaycastHandler& MakeHandler() {
        return eng::Entity::Create("EventSystem")->AddComponent<BrevantTAVIKRadiusRaycastHandler>();
    }

    /// A bare layer with a radius raycaster (no page): an overlay canvas at `sortingOrder`.
    static BrevantTAVIKRadiusRaycaster& MakeLayer(const std::string& name, int sortingOrder = 0) {
        eng::Entity* e = eng::Entity::Create(name);
        e->AddComponent<eng::RectTransform>();
        e->AddComponent<eng::Canvas>().sortingOrder = sortingOrder;
        return e->AddComponent<BrevantTAVIKRadiusRaycaster>();
    }

    /// A plain image centred at `position` (canvas units from the parent's centre).
    static eng::Image& MakeImage(eng::Entity* parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size = glm::vec2(40.0f)) {
        eng::Entity* e = eng::Entity::Create(name, parent);
        auto& rt = e->AddComponent<eng::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return e->AddComponent<eng::Image>();
    }

    /// An image with a button whose clicks append the entity's name to m_clicks.
    eng::Button& MakeButton(eng::Entity* parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size = glm::vec2(40.0f)) {
        eng::Image& image = MakeImage(parent, name, position, size);
        auto& button = image.GetEntity().AddComponent<eng::Button>();
        button.onClick.AddListener([this, name] { m_clicks.push_back(name); });
        return button;
    }

    /// The registry root, inactive until Activate(): pages can be configured before they wake.
    eng::Entity* MakeRegistry() {
        m_registry = eng::Entity::Create("UIHandler");
        m_registry->SetActive(false);
        m_registry->AddComponent<BrevantTAVIKUIHandler>();
        return m_registry;
    }

    /// A page entity (Canvas, CanvasGroup, radius raycaster, P) under `parent`.
    template <class P>
    P& AddPage(eng::Entity* parent, const std::string& name, const PageOptions& options = {}) {
        eng::Entity* e = eng::Entity::Create(name, parent);
        e->AddComponent<eng::RectTransform>();
        e->AddComponent<eng::Canvas>().sortingOrder = options.sortingOrder;
        e->AddComponent<eng::CanvasGroup>();
        e->AddComponent<BrevantTAVIKRadiusRaycaster>();
        if (options.modal) {
            eng::Entity* dark = eng::Entity::Create("DarkPanel", e);
            auto& rt = dark->AddComponent<eng::RectTransform>();
            rt.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
            rt.SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
            dark->AddComponent<eng::Image>().color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
        }
        for (const auto& b : options.buttons) MakeButton(e, b.name, b.position, b.size);
        auto& page = e->AddComponent<P>();
        page.m_dontUseRaycaster = options.dontUseRaycaster;
        page.m_dontChangeOrder = options.dontChangeOrder;
        return page;
    }

    /// Press and release at a screen point, one frame each.
    static void Tap(glm::vec2 screen) {
        eng::Input::QueuePointerDown(screen);
        Step();
        eng::Input::QueuePointerUp(screen);
        Step();
    }

    static bool RaycasterOn(const BrevantTAVIKPage& page) {
        return page.m_raycaster && page.m_raycaster->Enabled();
    }
    static float Alpha(const BrevantTAVIKPage& page) {
        return page.m_canvasGroup ? page.m_canvasGroup->alpha : -1.0f;
    }

    std::vector<std::string> m_clicks;
    eng::Entity* m_registry = nullptr;

private:
    testing_support::DrawnUi m_ui;
};

} // namespace page_test
