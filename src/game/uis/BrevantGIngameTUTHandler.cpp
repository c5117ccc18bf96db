#include "game/uis/BrevantGIngameTUTHandler.h"
#include "engine/core/Mathf.h"

#include <cmath>
#include <vector>

#include "engine/core/AppSettings.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGRerollButtonHandler.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGGuideHandUI.h"
#include "game/uis/BrevantGOverlayMenu.h"
#include "helpers/BrevantHMoveOnEnable.h"

namespace Brevant {

namespace {

using eng::kPi;
constexpr float kHandScale = 0.5f;

void SetActive(eng::Component* c, bool active) {
    if (c && c->GetEntity().ActiveSelf() != active) c->GetEntity().SetActive(active);
}

bool Active(const eng::Component* c) { return c && c->GetEntity().ActiveInHierarchy(); }

// Where a target shows on screen: through its own canvas for UI, through the camera otherwise.
glm::vec3 ScreenPointOf(const eng::Entity& target) {
    const glm::vec3 world = target.GetTransform().Position();
    if (const auto* rect = target.GetComponent<eng::RectTransform>())
        if (const eng::Canvas* canvas = rect->GetCanvas()) return canvas->ToScreen(world);
    return TAVIK::BrevantTAVIKGeneralHelper::GetScreenPos(world);
}

} // namespace

void BrevantGIngameTUTHandler::Awake() {
    SetActive(m_handRect.Get(), false);
    SetActive(m_barTUT.Get(), false);
}

// ---- Showing and hiding -----------------------------------------------------------------------

void BrevantGIngameTUTHandler::ShowBar(const std::string& text) {
    m_barText = text;
    if (eng::Text* label = m_text.Get()) label->text = text;
    m_timer = 0.0f;
    BrevantHMoveOnEnable* bar = m_barTUT.Get();
    if (!bar) return;
    // A bar already up keeps its place (and turns around if it was leaving) instead of jumping out.
    if (bar->GetEntity().ActiveSelf())
        bar->SetIn2();
    else
        bar->GetEntity().SetActive(true);
}

void BrevantGIngameTUTHandler::ShowHand() { SetActive(m_handRect.Get(), true); }

void BrevantGIngameTUTHandler::SetContinueShown(bool shown) { SetActive(m_continueText.Get(), shown); }

void BrevantGIngameTUTHandler::ShowArrow(eng::Entity* button, bool mustClick, bool isWP,
                                         const glm::vec3& offset) {
    m_offset = offset;
    ShowHand();
    SetContinueShown(true);
    m_showButton = button;
    m_isWP = isWP;
    if (eng::RectTransform* hand = m_handRect.Get()) {
        eng::Transform& tm = hand->GetTransform();
        tm.SetLocalScale(glm::vec3(kHandScale));
        tm.SetLocalEulerAngles(glm::vec3(0.0f));
    }
    PlaceHandAtTarget();
    m_mustClickButton = mustClick;
    if (!button) eng::Log::Warning("[Tutorial] ShowArrow without a button");
}

void BrevantGIngameTUTHandler::ShowArrowWithText(eng::Entity* button, bool mustClick, const std::string& text,
                                                 bool isWP, const glm::vec3& offset) {
    ShowArrow(button, mustClick, isWP, offset);
    ShowBar(text);
}

void BrevantGIngameTUTHandler::ShowBarAndClick(const std::string& text, const glm::vec3& offset, float flipX,
                                               float flipY, float rotX, float rotY, float rotZ) {
    if (eng::RectTransform* hand = m_handRect.Get()) {
        eng::Transform& tm = hand->GetTransform();
        tm.SetLocalScale(
            {flipX < 0.0f ? -kHandScale : kHandScale, flipY < 0.0f ? -kHandScale : kHandScale, kHandScale});
    }
    ShowBar(text);
    SetContinueShown(true);
    m_timer = 0.0f;
    ShowHand();
    if (eng::RectTransform* hand = m_handRect.Get()) {
        hand->SetAnchoredPosition({offset.x, offset.y});
        hand->GetTransform().SetLocalEulerAngles({rotX, rotY, rotZ});
    }
}

void BrevantGIngameTUTHandler::SetBarOffset(const glm::vec3& offset) {
    if (BrevantHMoveOnEnable* bar = m_barTUT.Get()) bar->SetOrgAdjust(offset);
}

void BrevantGIngameTUTHandler::Hide() {
    SetActive(m_handRect.Get(), false);
    if (BrevantHMoveOnEnable* bar = m_barTUT.Get(); bar && bar->GetEntity().ActiveSelf()) bar->SetOut();
    m_showButton.Reset();
    m_mustClickButton = false;
}

// ---- Gate ---------------------------------------------------------------------------------------

bool BrevantGIngameTUTHandler::IsBarShowing() const { return Active(m_barTUT.Get()); }

bool BrevantGIngameTUTHandler::IsHandShowing() const { return Active(m_handRect.Get()); }

bool BrevantGIngameTUTHandler::IsShowing() const { return IsBarShowing() || IsHandShowing(); }

bool BrevantGIngameTUTHandler::CanClickButton(const eng::Entity* button) const {
    const eng::Entity* target = m_showButton.Get();
    return !m_mustClickButton || !target || button == target;
}

bool BrevantGIngameTUTHandler::OnButtonClicked(const eng::Entity* button) {
    if (!CanClickButton(button)) return false;
    const eng::Entity* target = m_showButton.Get();
    if (target && button == target) {
        Hide();
        return true;
    }
    return !target;
}

// ---- Every frame --------------------------------------------------------------------------------

void BrevantGIngameTUTHandler::PlaceHandAtTarget() {
    eng::RectTransform* hand = m_handRect.Get();
    const eng::Entity* target = m_showButton.Get();
    if (!hand || !target) return;
    eng::Transform& tm = hand->GetTransform();
    if (m_isWP) {
        const glm::vec3 screen = ScreenPointOf(*target);
        glm::vec3 world(screen.x, screen.y, 0.0f);
        if (const eng::Canvas* canvas = hand->GetCanvas()) world = canvas->FromScreen({screen.x, screen.y});
        tm.SetPosition({world.x + m_offset.x, world.y + m_offset.y, m_offset.z});
    } else {
        const glm::vec3 p = target->GetTransform().Position();
        tm.SetPosition(p + m_offset);
    }
}

void BrevantGIngameTUTHandler::Update() {
    if (eng::RectTransform* arrow = m_arrowRect.Get()) {
        const float clock = static_cast<float>(eng::Time::TimeSinceStart());
        const float y = (std::sin(1.5f * kPi * clock) + 1.0f) * 0.5f * ARROW_BOB;
        arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, y});
    }
    if (m_showButton) PlaceHandAtTarget();

    if (IsBarShowing()) {
        const BrevantHMoveOnEnable* bar = m_barTUT.Get();
        if (m_timer >= MIN_BAR_SECONDS && !bar->IsMovingOut() && eng::Input::PointerDownThisFrame() &&
            !m_mustClickButton)
            Hide();
        m_timer += eng::Time::DeltaTime();
    }
}

// ---- First-play tutorial --------------------------------------------------------------------

namespace {

void SetButtonShown(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.Get(); b && b->GetEntity().ActiveSelf() != shown)
        b->GetEntity().SetActive(shown);
}

eng::Entity* ButtonEntity(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.Get();
    return b ? &b->GetEntity() : nullptr;
}

std::vector<BrevantGirdShape*> TrayShapes(const BrevantBoardHandler* board) {
    const BrevantGirdShapeHandler* tray = board ? board->m_shapeHandler.Get() : nullptr;
    return tray ? tray->GetShapeList() : std::vector<BrevantGirdShape*>{};
}

} // namespace

BrevantGIngameTUTHandler* BrevantGIngameTUTHandler::OfLevel(const BrevantGLevelManager* level) {
    const BrevantGOverlayMenu* overlay = level ? level->m_overlayUI.Get() : nullptr;
    return overlay ? overlay->TUTHandler() : nullptr;
}

eng::Sequence BrevantGIngameTUTHandler::OnShowTUT(eng::Ref<BrevantGLevelManager> level,
                                                  eng::Ref<BrevantBoardHandler> boardRef) {
    // Everything is looked up again after each wait: the scene may be torn down mid-tutorial.
    const auto board = [boardRef] { return boardRef.Get(); };
    const auto tut = [level] { return OfLevel(level.Get()); };
    const auto guide = [board]() -> BrevantGGuideHandUI* {
        BrevantBoardHandler* b = board();
        return b ? b->m_guideHand.Get() : nullptr;
    };
    const auto resetReroll = [board] {
        if (BrevantBoardHandler* b = board(); b && b->m_rerollHandler) b->m_rerollHandler->ResetMe(1);
    };
    const auto notify = [level](BrevantGBattleSignal signal) {
        if (const BrevantGLevelManager* lm = level.Get()) lm->Notify(signal);
    };
    const auto setShowing = [level](bool showing) {
        if (BrevantGLevelManager* lm = level.Get()) lm->m_isTUTShowing = showing;
    };
    if (!board()) {
        // Nothing to teach on: a scene without a board (tools, tests) plays on untutored.
        eng::Log::Info("[Tutorial] No board: the first-play tutorial is skipped");
        co_return;
    }
    if (!tut()) eng::Log::Warning("[Tutorial] The tutorial runs without its handler");

    // 1. One guided shape; the buttons wait until they are explained.
    if (BrevantBoardHandler* b = board()) {
        b->Reroll(true);
        SetButtonShown(b->m_battleButton, false);
        SetButtonShown(b->m_rerollButton, false);
    }
    setShowing(true);
    notify(BrevantGBattleSignal::HudHideFreeFood);
    co_await eng::NextFrame();
    co_await eng::Seconds(0.2f);

    // 3-4. Welcome, until the player taps it away.
    if (BrevantGIngameTUTHandler* t = tut())
        t->ShowBar(
            eng::Format("Welcome to {0}\nJoin the battle and have fun", eng::AppSettings::ProductName()));
    resetReroll();
    co_await eng::WaitWhile([tut] {
        const BrevantGIngameTUTHandler* t = tut();
        return t && t->IsBarShowing();
    });

    // 5. Drag the one shape onto the board.
    if (BrevantGGuideHandUI* g = guide()) {
        const std::vector<BrevantGirdShape*> shapes = TrayShapes(board());
        if (!shapes.empty()) g->Show(shapes.front());
    }
    co_await eng::WaitUntil([board] {
        const BrevantBoardHandler* b = board();
        return !b || !b->GetBoardShapeList().empty();
    });
    co_await eng::Seconds(0.1f);

    // 6-7. The reroll button brings new shapes.
    if (BrevantBoardHandler* b = board()) {
        SetButtonShown(b->m_rerollButton, true);
        resetReroll();
        if (BrevantGIngameTUTHandler* t = tut())
            t->ShowArrow(ButtonEntity(b->m_rerollButton), true, true, glm::vec3(0.0f));
    }
    co_await eng::WaitWhile([board] { return board() && TrayShapes(board()).empty(); });
    if (BrevantGIngameTUTHandler* t = tut()) t->Hide();
    if (BrevantBoardHandler* b = board()) SetButtonShown(b->m_rerollButton, false);

    // 8. Place every new shape, one guided shape at a time.
    while (board() && !TrayShapes(board()).empty()) {
        BrevantGGuideHandUI* g = guide();
        if (g && !g->IsShowing()) {
            const std::vector<BrevantGirdShape*> shapes = TrayShapes(board());
            g->Show(shapes.front());
        }
        co_await eng::NextFrame();
    }

    // 9-10. Into battle.
    if (BrevantBoardHandler* b = board()) {
        SetButtonShown(b->m_battleButton, true);
        if (BrevantGIngameTUTHandler* t = tut())
            t->ShowArrow(ButtonEntity(b->m_battleButton), true, true, glm::vec3(0.0f));
    }
    co_await eng::WaitUntil([level] {
        const BrevantGLevelManager* lm = level.Get();
        return !lm || lm->IsPlaying();
    });

    // 11-12. Hand the game back.
    BrevantGLevelManager::gameSpeedPaused = false;
    if (BrevantGIngameTUTHandler* t = tut()) t->Hide();
    if (BrevantBoardHandler* b = board()) {
        SetButtonShown(b->m_rerollButton, true);
        SetButtonShown(b->m_battleButton, true);
    }
    co_await eng::Seconds(0.2f);
    setShowing(false);
    notify(BrevantGBattleSignal::HudShowFreeFood);
    BrevantGPlayerAmountManager::SetTUTShown();
}

} // namespace Brevant
