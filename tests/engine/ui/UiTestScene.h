#pragma once
// Shared scaffolding for the UI layout and input tests: a plain test graphic, a recorder of
// pointer events, and a fixture with an overlay canvas at 540×960 whose graphics get their
// draw depths every frame the way the render list builder gives them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_test {

/// A graphic that draws nothing; hit tests use its rect.
class BoxGraphic : public eng::Graphic {
public:
    void Populate(eng::RenderList&, const eng::GraphicDrawContext&) override {}
};

/// Appends "<event>:<entity>" for every pointer event it receives.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(eng::PointerEventData&) override { Add("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Add("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Add("click"); }

protected:
    void Add(const char* what) { m_log->push_back(std::string(what) + ":" + GetEntity().Name()); }
    std::vector<std::string>* m_log;
};

/// Takes drags (a scroll view, say).
class DragRecorder : public eng::Component,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : m_log(log) {}
    void OnBeginDrag(eng::PointerEventData&) override { Add("begin"); }
    void OnDrag(eng::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Add("end"); }

private:
    void Add(const char* what) { m_log->push_back(std::string(what) + ":" + GetEntity().Name()); }
    std::vector<std::string>* m_log;
};

/// Gives every drawn graphic its depth in draw order within its layer (-1 when hidden), as the
/// render list builder does.
inline void AssignDepths() {
    for (eng::Graphic* g : eng::Scene::Current().FindObjectsOfType<eng::Graphic>(true)) g->SetDepth(-1);
    for (eng::Canvas* layer : eng::Canvas::AllSorted()) {
        int depth = 0;
        for (eng::Graphic* g : layer->Graphics())
            g->SetDepth(eng::CanvasGroup::EffectiveAlpha(g->GetEntity()) > 0.0f ? depth++ : -1);
    }
}

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Screen::SetSize(540, 960);
        eng::EventSystem::Install();
        eng::EventSystem::Reset();
        m_depthHook = eng::Engine::AddHook(eng::FramePhase::Render, [] { AssignDepths(); });
    }
    void TearDown() override {
        eng::Engine::RemoveHook(m_depthHook);
        EngineTest::TearDown();
        eng::EventSystem::Reset();
        eng::EventSystem::Uninstall();
        eng::Screen::SetSize(540, 960);
    }

    /// A root overlay canvas with a GraphicRaycaster.
    static eng::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        eng::Entity* e = eng::Entity::Create(name);
        e->AddComponent<eng::RectTransform>();
        auto& canvas = e->AddComponent<eng::Canvas>();
        canvas.sortingOrder = sortingOrder;
        e->AddComponent<eng::GraphicRaycaster>();
        return canvas;
    }

    /// A box centred at `position` (canvas units from the parent's centre).
    static eng::Entity* MakeBox(eng::Entity* parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size) {
        eng::Entity* e = eng::Entity::Create(name, parent);
        auto& rt = e->AddComponent<eng::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        e->AddComponent<BoxGraphic>();
        return e;
    }

    /// Press and release at a screen point, one frame each (depths come from the frame before).
    static void Tap(glm::vec2 screen) {
        eng::Input::QueuePointerDown(screen);
        Step();
        eng::Input::QueuePointerUp(screen);
        Step();
    }

    std::vector<std::string> m_log;

private:
    int m_depthHook = 0;
};

} // namespace ui_test
