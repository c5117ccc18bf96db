#include "game/grid/BrevantBoardHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGBoardPanelArt.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/battle/BrevantShapeMeter.h"
#include "game/grid/BrevantGBattleStatusNode.h"
#include "game/grid/BrevantGNodeStatusAnim.h"
#include "game/grid/BrevantGNodeStatusBonusAnim.h"
#include "game/grid/BrevantGRerollButtonHandler.h"
#include "game/grid/BrevantGShapeTemplates.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"
#include "game/grid/GridData.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

namespace {

using Progress = BrevantGPlayerAmountManager;

const BrevantShapeInfo* CardOf(const BrevantGirdShape* shape) {
    return shape ? shape->m_shapeEnemyInfo.Get() : nullptr;
}

BrevantShapeInfo* CardOf(BrevantGirdShape* shape) { return shape ? shape->m_shapeEnemyInfo.Get() : nullptr; }

std::string KindName(const BrevantGirdShape* shape) {
    const BrevantShapeInfo* card = CardOf(shape);
    const char* name = card ? ToString(card->m_info.m_type) : nullptr;
    return name ? std::string(name) : std::string();
}

} // namespace

// ---- Lifecycle ----------------------------------------------------------------------------------

void BrevantBoardHandler::Awake() {
    if (s_instance && s_instance.Get() != this) {
        eng::Log::Warning("[Board] A second board controller destroys itself");
        m_duplicate = true;
        eng::Destroy(&GetEntity());
        return;
    }
    s_instance = this;
    const eng::Ref<BrevantBoardHandler> self(this);
    m_values.onDragReport = [self](BrevantGirdShape* shape, bool isEnd) {
        if (BrevantBoardHandler* board = self.Get()) board->OnDragReport(shape, isEnd);
    };
    m_values.onShapeAdded = [self](int type) {
        if (BrevantBoardHandler* board = self.Get()) board->OnShapeAdded(type);
    };
    m_values.updateBattleValues = [self] {
        if (BrevantBoardHandler* board = self.Get()) board->UpdateBattleValues();
    };
}

void BrevantBoardHandler::OnDestroy() {
    if (!m_duplicate && s_instance.Get() == this) s_instance.Reset();
}

const eng::StaticReset BrevantBoardHandler::s_reset("BrevantBoardHandler", [] { s_instance.Reset(); });

BrevantGLevelManager* BrevantBoardHandler::LevelManager() const {
    if (BrevantGLevelManager* lm = m_levelManager.Get()) return lm;
    return BrevantGLevelManager::I();
}

BrevantBoardHandler* BrevantBoardHandler::OfLevel(const BrevantGLevelManager* level) {
    if (BrevantBoardHandler* board = level ? level->m_boardHandler.Get() : nullptr) return board;
    return I();
}

void BrevantBoardHandler::LinkLevelManager(BrevantGLevelManager* levelManager) {
    if (!levelManager) return;
    m_levelManager = levelManager;
    const eng::Ref<BrevantBoardHandler> self(this);
    const eng::Ref<BrevantGLevelManager> lmRef(levelManager);
    BrevantGBattleLinks& links = levelManager->Links();
    links.boardSetUp = [self, lmRef](int rows, int cols) {
        if (BrevantBoardHandler* b = self.Get()) b->SetUp(rows, cols, lmRef.Get());
    };
    links.boardOnGameBoardStart = [self] {
        if (BrevantBoardHandler* b = self.Get()) b->OnGameBoardStart();
    };
    links.boardGameStart = [self] {
        if (BrevantBoardHandler* b = self.Get()) b->GameStart();
    };
    links.boardNextWave = [self, lmRef] {
        if (BrevantBoardHandler* b = self.Get()) b->NextWave(lmRef.Get());
    };
    links.boardUpdateSkillText = [self] {
        if (BrevantBoardHandler* b = self.Get()) b->UpdateSkillText();
    };
    links.boardUpdateBoardShapes = [self] {
        if (BrevantBoardHandler* b = self.Get()) b->UpdateBoardShapes();
    };
    links.boardMovFactor = [self] {
        const BrevantBoardHandler* b = self.Get();
        return b ? b->GetMovFactor() : 1.0f;
    };
    links.boardAllGridsFilled = [self] {
        const BrevantBoardHandler* b = self.Get();
        const BrevantGrid* grid = b ? b->m_grid.Get() : nullptr;
        return grid && grid->AreAllGridsFilled();
    };
}

// ---- Grid ---------------------------------------------------------------------------------------

void BrevantBoardHandler::BoardSize(int openCells, int& rowLen, int& colLen) {
    BrevantGrid::GetBoardSize(openCells, rowLen, colLen);
}

void BrevantBoardHandler::GetBoardRowCol(int len, int& rowLen, int& colLen) {
    rowLen = len < 10 ? 3 : (len > 16 ? 5 : 4);
    colLen = (std::max(len, 0) + rowLen - 1) / rowLen;
    if (rowLen <= 2) rowLen = 3;
    if (colLen <= 2) colLen = 3;
}

int BrevantBoardHandler::BoardSkillCells() {
    return std::clamp(Progress::GetSkillValue(Skill::Board), 0, Progress::MAX_SKILL_LVL);
}

bool BrevantBoardHandler::BuildGrid(int openCells) {
    BrevantGrid* grid = m_grid.Get();
    if (!grid) {
        eng::Log::Warning("[Board] No grid to build");
        return false;
    }
    // The store keeps the Board skill small; a board beyond the grid's declared limits is a bug
    // upstream, and building it would take memory and time without end.
    constexpr int kMaxOpenCells = BrevantGrid::MAX_ROW * BrevantGrid::MAX_COL;
    if (openCells > kMaxOpenCells) {
        eng::Log::Warning(eng::Format("[Board] {0} open cells asked for, building {1}", openCells, kMaxOpenCells));
        openCells = kMaxOpenCells;
    }
    int rows = 0, cols = 0;
    BoardSize(openCells, rows, cols);
    grid->CreateGrid(rows, cols);
    grid->LockedGird(openCells);
    return true;
}

// ---- Level manager calls ------------------------------------------------------------------------

void BrevantBoardHandler::SetUp(int rowLength, int colLength, BrevantGLevelManager* levelManager) {
    (void)rowLength; // the board sizes itself from the Board skill
    (void)colLength;
    if (levelManager) m_levelManager = levelManager;
    BuildGrid(BoardSkillCells() + 9);

    if (eng::Canvas* canvas = m_canvas.Get())
        BrevantGirdShape::SetCanvasRect(canvas->GetEntity().GetComponent<eng::RectTransform>());
    BrevantGrid* grid = m_grid.Get();
    eng::Entity* shapeHolder = m_boardShapeHolder.Get();
    if (grid && grid->m_girdHolder && shapeHolder)
        shapeHolder->GetTransform().SetPosition(grid->m_girdHolder->GetTransform().Position());

    BrevantGLevelManager* lm = LevelManager();
    BrevantGirdShapeHandler* tray = m_shapeHandler.Get();
    if (GridData::I().CheckValid(this)) {
        const BrevantGGameplayResources* catalog = tray && tray->m_gameplayResources
                                                       ? tray->m_gameplayResources.Get()
                                                       : (lm ? lm->m_gameplayResources.Get() : nullptr);
        GridData::I().RestoreBoard(this, tray, catalog);
    }
    if (tray) tray->SetUp(lm, this);

    UpdateBattleValues();
    GridData::I().UpdateBoardShapes(this);
    if (eng::RectTransform* banner = m_buffInfoRect.Get()) banner->GetEntity().SetActive(false);
    m_buffShown = false;
}

void BrevantBoardHandler::OnGameBoardStart() {
    const int n = BoardSkillCells() + 10;
    BuildGrid(n);
    ClearShapes();
    if (BrevantGRerollButtonHandler* reroll = m_rerollHandler.Get()) reroll->ResetMe(-1);
    Reroll(false);
    int rows = 0, cols = 0;
    BoardSize(n, rows, cols);
    eng::Log::Info(eng::Format("Len {0} {1}x{2}", n, rows, cols));
    SetBattleButtonInteractable();
    GridData::I().UpdateBoardShapes(this);
    if (BrevantGRerollButtonHandler* reroll = m_rerollHandler.Get()) reroll->UpdateStatus();
}

void BrevantBoardHandler::RemoveMissingShapes() {
    for (std::size_t i = m_shapes.size(); i-- > 0;)
        if (!m_shapes[i]) m_shapes.erase(m_shapes.begin() + static_cast<std::ptrdiff_t>(i));
}

void BrevantBoardHandler::GameStart() {
    RemoveMissingShapes();
    m_battleStarted = true;
    for (BrevantGirdShape* shape : GetBoardShapeList())
        if (BrevantShapeInfo* card = CardOf(shape)) card->GameStart();
    ConvertTrayToStars();
}

void BrevantBoardHandler::ConvertTrayToStars() {
    const BrevantGirdShapeHandler* tray = m_shapeHandler.Get();
    if (!tray) return;
    const std::vector<BrevantGirdShape*> shapes = tray->GetShapeList();
    const BrevantGLevelManager* lm = LevelManager();
    const auto* collect = lm && lm->Links().collectCurrency ? &lm->Links().collectCurrency : nullptr;
    const float w = static_cast<float>(eng::Screen::Width());
    const float h = static_cast<float>(eng::Screen::Height());
    for (const BrevantGirdShape* shape : shapes) {
        for (const auto& cellRef : shape->m_orgGirds) {
            const BrevantGird* cell = cellRef.Get();
            if (!cell) continue;
            const glm::vec3 screen = cell->GetScreenPos();
            // Drawn in this order so seeded runs scatter the same way.
            const float r1 = eng::Random::Value();
            const float r2 = eng::Random::Value();
            const glm::vec2 offset(w * 0.05f * (2.0f * r1 - 1.0f), h * 0.05f * (2.0f * r2 - 1.0f));
            // The top bar credits each Star when it lands; without one nothing flies.
            if (collect) (*collect)(Currency::Star, 1, glm::vec2(screen) + offset);
        }
    }
    if (!shapes.empty()) TAVIK::BrevantTAVIKAudioManager::PlayBigCoin(2);
}

void BrevantBoardHandler::NextWave(BrevantGLevelManager* levelManager) {
    if (levelManager) m_levelManager = levelManager;
    RemoveMissingShapes();
    m_battleStarted = false;
    Reroll(false);
    for (BrevantGirdShape* shape : GetBoardShapeList())
        if (BrevantShapeInfo* card = CardOf(shape)) card->ResetMe();
}

void BrevantBoardHandler::UpdateBoardShapes() { GridData::I().UpdateBoardShapes(this); }

void BrevantBoardHandler::UpdateSkillText() {
    const BrevantGLevelManager* lm = LevelManager();
    std::string text;
    if (lm) {
        const auto piece = [&text](const char* pattern, Skill s) {
            if (!text.empty()) text += " | ";
            text = eng::Format(pattern, text, Progress::GetSkillValue(s));
        };
        if (lm->IsSkillActivated(Skill::Attack)) piece("BUFFED {1}% ATK", Skill::Attack);
        if (lm->IsSkillActivated(Skill::Shield)) piece("{0}BLOCK {1}% damage from Enemy", Skill::Shield);
        if (lm->IsSkillActivated(Skill::HP)) piece("{0}INCREASE MAX HP {1}%", Skill::HP);
    }
    m_skillText = text;
    if (eng::Text* label = m_buffInfoText.Get()) label->text = text;
}

// ---- Buttons ------------------------------------------------------------------------------------

void BrevantBoardHandler::OnBattleClicked() {
    if (m_battleStarted) return;
    if (m_tutorial.guideHandShowing && m_tutorial.guideHandShowing()) return;
    BrevantGLevelManager* lm = LevelManager();
    if (!lm) return;
    if (m_tutorialButtonClicked && !m_tutorialButtonClicked(m_battleButton.Get())) return;
    lm->SetGameState(GameStatus::Play);
}

void BrevantBoardHandler::OnRerollClicked() {
    if (m_battleStarted) return;
    if (m_tutorial.guideHandShowing && m_tutorial.guideHandShowing()) return;
    if (LevelManager() && m_tutorialButtonClicked && !m_tutorialButtonClicked(m_rerollButton.Get())) return;
    BrevantGRerollButtonHandler* reroll = m_rerollHandler.Get();
    if (!reroll) return;
    const eng::Ref<BrevantBoardHandler> self(this);
    reroll->HandleRerollClick(
        [self] {
            if (BrevantBoardHandler* b = self.Get()) b->Reroll(false);
        },
        [self](int p, bool success) {
            if (BrevantBoardHandler* b = self.Get()) b->OnRewarded(p, success);
        });
}

void BrevantBoardHandler::OnRewarded(int p, bool success) {
    BrevantGRerollButtonHandler* reroll = m_rerollHandler.Get();
    if (!reroll) return;
    const eng::Ref<BrevantBoardHandler> self(this);
    reroll->HandleRewarded(p, success, [self] {
        if (BrevantBoardHandler* b = self.Get()) b->Reroll(false);
    });
}

void BrevantBoardHandler::Reroll(bool isTUT) {
    if (m_battleStarted) return;
    if (BrevantGirdShapeHandler* tray = m_shapeHandler.Get()) tray->Reroll(this, isTUT);
    CheckGlow();
}

// ---- Values and drag feedback -------------------------------------------------------------------

float BrevantBoardHandler::GetBattleValue(int t) const {
    const BrevantGirdShape* dragged = GetDraggingShape();
    float sum = 0.0f;
    for (const BrevantGirdShape* shape : GetBoardShapeList()) {
        // A shape without a card counts for no kind (not even for a node whose kind was never set).
        const BrevantShapeInfo* card = CardOf(shape);
        if (!card || shape == dragged || static_cast<int>(card->m_info.m_type) != t) continue;
        sum += card->m_info.GetAmount();
    }
    return sum;
}

BrevantGBattleStatusNode* BrevantBoardHandler::GetBattleCardNode(int t) const {
    for (const auto& ref : m_battleValueNodes)
        if (BrevantGBattleStatusNode* node = ref.Get(); node && static_cast<int>(node->m_type) == t)
            return node;
    return nullptr;
}

void BrevantBoardHandler::OnShapeAdded(int type) {
    m_lastAddedKind = type;
    if (BrevantGBattleStatusNode* node = GetBattleCardNode(type)) node->OnShapeAdded();
}

void BrevantBoardHandler::UpdateBattleValues() {
    for (const auto& ref : m_battleValueNodes)
        if (BrevantGBattleStatusNode* node = ref.Get())
            node->SetValue(GetBattleValue(static_cast<int>(node->m_type)));
    SetBattleButtonInteractable();
}

void BrevantBoardHandler::SetBattleButtonInteractable() {
    eng::Button* button = m_battleButton.Get();
    if (!button) return;
    button->interactable = !GetBoardShapeList().empty();
    // Locked buttons read desaturated grey, not just a darker green.
    if (auto* image = button->GetEntity().GetComponent<eng::Image>()) image->grey = !button->interactable;
}

void BrevantBoardHandler::OnDragReport(BrevantGirdShape* shape, bool isEnd) {
    ResetSelected();
    m_previewChange = {0.0f, 0.0f, 0.0f};
    if (!isEnd && shape) {
        BrevantGrid* grid = m_grid.Get();
        const BrevantGird* first = shape->GetFirstGird();
        if (grid && first) {
            for (BrevantGird* target : grid->GetValidShapes(shape, grid->GetGirdFromWP(first->GetPos())))
                target->SetSelected();
        }
        m_previewChange = PreviewValueChange(shape);
    }
    // At the end of a drag the changes are 0; a drop that filled every open cell shows the bonus.
    const BrevantGrid* grid = m_grid.Get();
    const bool bonus = isEnd && grid && grid->AreAllGridsFilledTest();
    for (int k = 0; k < 3; ++k)
        if (BrevantGBattleStatusNode* node = GetBattleCardNode(k))
            node->TestValue(m_previewChange[static_cast<std::size_t>(k)], bonus);
    UpdateBattleValues();
}

void BrevantBoardHandler::ResetSelected() {
    const BrevantGrid* grid = m_grid.Get();
    if (!grid) return;
    for (const auto& ref : grid->m_girds)
        if (BrevantGird* gird = ref.Get()) gird->ResetSelected();
}

void BrevantBoardHandler::CheckGlow() {
    std::vector<BrevantGirdShape*> all = GetBoardShapeList();
    if (const BrevantGirdShapeHandler* tray = m_shapeHandler.Get()) {
        const std::vector<BrevantGirdShape*> trayShapes = tray->GetShapeList();
        all.insert(all.end(), trayShapes.begin(), trayShapes.end());
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i]->CanMerge(all[j])) {
                all[i]->Glow(1.0f);
                all[j]->Glow(1.0f);
            }
        }
    }
}

void BrevantBoardHandler::ClearShapes() {
    for (BrevantGirdShape* shape : GetBoardShapeList()) {
        shape->RemoveBoardGirds();
        if (m_tray.removeShape) m_tray.removeShape(shape);
        eng::Entity* e = &shape->GetEntity();
        e->SetParent(nullptr, true);
        eng::Destroy(e);
    }
    m_shapes.clear();
    m_draggingShape.Reset();
}

// ---- Every frame --------------------------------------------------------------------------------

void BrevantBoardHandler::Update() {
    const float s = MotionMath::SmoothStep(m_movFactor);
    const float root = std::sqrt(s);
    if (eng::RectTransform* board = m_boardRect.Get())
        board->SetAnchoredPosition({board->AnchoredPosition().x, s * -SLIDE_DISTANCE});
    if (eng::RectTransform* bottom = m_boardBottomRect.Get())
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, root * -SLIDE_DISTANCE});
    if (eng::Entity* world = m_gameHolder.Get()) {
        eng::Transform& tm = world->GetTransform();
        glm::vec3 p = tm.LocalPosition();
        p.y = (1.0f - root) * 2.3f + 0.25f;
        tm.SetLocalPosition(p);
    }

    // The slide runs on real time, one second either way.
    const float dt = eng::Time::DeltaTime();
    m_movFactor = std::clamp(m_movFactor + (m_battleStarted ? dt : -dt), 0.0f, 1.0f);

    BrevantGLevelManager* lm = LevelManager();
    if (lm && lm->IsReadyToPlay() && m_movFactor >= 1.0f - std::numeric_limits<float>::denorm_min()) {
        for (BrevantGirdShape* shape : GetBoardShapeList()) {
            BrevantShapeInfo* card = CardOf(shape);
            if (card && card->OnUpdate()) lm->ExcuteCard(card);
        }
    }

    if (eng::RectTransform* banner = m_buffInfoRect.Get()) {
        eng::Transform& tm = banner->GetEntity().GetTransform();
        float target = 0.0f;
        if (lm && lm->HaveSkillActivated()) {
            target = 1.0f;
            if (!banner->GetEntity().ActiveSelf() || !m_buffShown) {
                banner->GetEntity().SetActive(true);
                m_buffShown = true;
                tm.SetLocalScale({0.0f, 1.0f, 1.0f});
                target = 0.0f;
            }
        }
        const glm::vec3 scale = tm.LocalScale();
        tm.SetLocalScale(scale + (glm::vec3(target, 1.0f, 1.0f) - scale) * 0.1f);
    }
}

// ---- Scene layout ---------------------------------------------------------------------------------

namespace {

eng::RectTransform& Rect(eng::Entity* e, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    auto& rect = e->AddComponent<eng::RectTransform>();
    rect.Place(anchor, pivot, pos, size);
    return rect;
}

eng::Entity* UiNode(const char* name, eng::Entity* parent, glm::vec2 pos, glm::vec2 size = glm::vec2(0.0f)) {
    eng::Entity* e = eng::Entity::Create(name, parent);
    Rect(e, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return e;
}

eng::Text& Label(eng::Entity* parent, const char* name, glm::vec2 size, int fontSize) {
    eng::Entity* e = UiNode(name, parent, {0.0f, 0.0f}, size);
    auto& text = e->AddComponent<eng::Text>();
    text.fontSize = fontSize;
    text.alignment = eng::Text::MiddleCenter;
    text.raycastTarget = false;
    text.outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.8f);
    text.outlineWidth = 2.0f;
    return text;
}

eng::Button& MakeButton(eng::Entity* parent, const char* name, glm::vec2 pos, const char* sprite) {
    eng::Entity* e = UiNode(name, parent, pos, {150.0f, 64.0f});
    auto& image = e->AddComponent<eng::Image>();
    image.SetSprite(sprite);
    image.type = eng::Image::Sliced;
    auto& button = e->AddComponent<eng::Button>();
    // A locked button keeps full opacity; the battle button also switches to the grey material.
    button.colors.disabledColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    return button;
}

/// One kind's status plate above the grid: the value, and above it the change preview or the bonus.
BrevantGBattleStatusNode& MakeStatusNode(eng::Entity* parent, const char* name, ShapeInfoType kind, float x) {
    eng::Entity* e = UiNode(name, parent, {x, 0.0f}, {150.0f, 44.0f});
    auto& node = e->AddComponent<BrevantGBattleStatusNode>();
    node.m_type = kind;

    eng::Entity* holder = UiNode("Holder", e, {0.0f, 0.0f}, {150.0f, 44.0f});
    auto& plate = holder->AddComponent<eng::Image>();
    plate.SetSprite(BrevantGBoardPanelArt::STATUS_PLATE);
    plate.type = eng::Image::Sliced;
    plate.raycastTarget = false;
    node.m_holder = holder->GetComponent<eng::RectTransform>();
    eng::Text& value = Label(holder, "Value", {150.0f, 44.0f}, 24);
    value.bold = true;
    node.m_valueText = &value;

    // The change text bobs around its own anchored y, so it hangs off a fixed anchor above the plate.
    eng::Entity* changeAnchor = UiNode("ChangeAnchor", e, {0.0f, 30.0f}, {150.0f, 30.0f});
    eng::Text& change = Label(changeAnchor, "Change", {150.0f, 30.0f}, 22);
    change.bold = true;
    change.horizontalOverflow = eng::Text::Overflow;
    auto& changeAnim = change.GetEntity().AddComponent<BrevantGNodeStatusAnim>();
    changeAnim.m_text = &change;
    node.m_changeText = &changeAnim;

    // The bonus only shows once a drop ended, when the change text is hidden: it shares the spot.
    eng::Entity* bonusAnchor = UiNode("BonusAnchor", e, {0.0f, 32.0f}, {150.0f, 24.0f});
    eng::Text& bonus = Label(bonusAnchor, "Bonus", {150.0f, 24.0f}, 13);
    bonus.bold = true;
    bonus.horizontalOverflow = eng::Text::Overflow; // one line, even a little wider than the plate
    bonus.color = glm::vec4(1.0f, 0.86f, 0.3f, 1.0f);
    bonus.text = "FULL BOARD +5%";
    bonus.GetEntity().AddComponent<BrevantGNodeStatusBonusAnim>();
    bonus.GetEntity().SetActive(false);
    node.m_bonusText = &bonus;
    // No effect group: the battle's bursts live in the world, not on this canvas.
    node.TestValue(0.0f, false);
    return node;
}

} // namespace

BrevantBoardHandler* BrevantBoardHandler::Create(eng::Entity* gameHolder) {
    // Canvas units: 540 wide; the board fills the lower part of the screen, the battle the upper.
    BrevantGBoardPanelArt::RegisterAll();
    eng::Entity* canvasEntity = eng::Entity::Create("BoardCanvas");
    auto& canvasRect = canvasEntity->AddComponent<eng::RectTransform>();
    auto& canvas = canvasEntity->AddComponent<eng::Canvas>();
    // Below every page: menus opened over the battle cover the board and take its touches.
    canvas.sortingOrder = -10;
    canvasEntity->AddComponent<eng::GraphicRaycaster>();
    (void)canvasRect;

    eng::Entity* boardPanel = eng::Entity::Create("BoardPanel", canvasEntity);
    auto& boardRect = Rect(boardPanel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {540.0f, 560.0f});
    auto& boardBg = boardPanel->AddComponent<eng::Image>();
    boardBg.SetSprite(BrevantGBoardPanelArt::BOARD_FRAME);
    boardBg.type = eng::Image::Sliced;
    boardBg.raycastTarget = false;

    eng::Entity* gridEntity = eng::Entity::Create("Grid", boardPanel);
    Rect(gridEntity, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 370.0f}, {0.0f, 0.0f});
    auto& grid = gridEntity->AddComponent<BrevantGrid>();
    grid.m_girdHolder = gridEntity;
    grid.m_girdPrefab = &BrevantGShapeTemplates::GirdPrefab();
    eng::Entity* boardShapes = UiNode("BoardShapes", boardPanel, {0.0f, 0.0f});

    // Soldier, health and shield totals, left to right along the top of the panel.
    eng::Entity* statusRow = eng::Entity::Create("StatusNodes", boardPanel);
    Rect(statusRow, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -48.0f}, {540.0f, 44.0f});
    const std::array<BrevantGBattleStatusNode*, 3> statusNodes = {
        &MakeStatusNode(statusRow, "EnemyStatus", ShapeInfoType::Enemy, -170.0f),
        &MakeStatusNode(statusRow, "HealthStatus", ShapeInfoType::Health, 0.0f),
        &MakeStatusNode(statusRow, "ShieldStatus", ShapeInfoType::Shield, 170.0f)};

    eng::Entity* bottomPanel = eng::Entity::Create("BoardBottomPanel", canvasEntity);
    auto& bottomRect = Rect(bottomPanel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {540.0f, 220.0f});

    eng::Entity* trayEntity = eng::Entity::Create("ShapeTray", bottomPanel);
    Rect(trayEntity, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {540.0f, 110.0f});
    auto& tray = trayEntity->AddComponent<BrevantGirdShapeHandler>();
    eng::Entity* list = UiNode("List", trayEntity, {0.0f, 0.0f}, {60.0f, 110.0f});
    tray.m_listHolder = list->GetComponent<eng::RectTransform>();
    // Clear of the screen's edges and of the board above and the buttons below.
    tray.m_fitSize = {510.0f, 140.0f};
    tray.m_shapePrefabs = ShapePrefabs();

    eng::Entity* buttons = UiNode("Buttons", bottomPanel, {0.0f, -70.0f}, {540.0f, 70.0f});
    buttons->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    buttons->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, 45.0f});
    eng::Button& rerollButton = MakeButton(buttons, "RerollButton", {-100.0f, 0.0f}, "UI/ButtonBlue");
    auto& reroll = rerollButton.GetEntity().AddComponent<BrevantGRerollButtonHandler>();
    eng::Entity* normal = UiNode("Reroll", &rerollButton.GetEntity(), {0.0f, 0.0f}, {150.0f, 64.0f});
    eng::Text& price = Label(normal, "Price", {136.0f, 56.0f}, 22);
    // "Reroll Number: N" is long for the button: it shrinks to fit on one line.
    price.horizontalOverflow = eng::Text::Overflow;
    price.bestFit = true;
    price.bestFitMinSize = 12;
    reroll.m_priceText = &price;
    eng::Entity* video = UiNode("VideoReroll", &rerollButton.GetEntity(), {0.0f, 0.0f}, {150.0f, 64.0f});
    Label(video, "Text", {150.0f, 64.0f}, 22).text = "FREE REROLL";
    reroll.m_reReroll = normal;
    reroll.m_videoAdFreeReroll = video;
    reroll.m_buttonsHolder = buttons;
    eng::Button& battleButton = MakeButton(buttons, "BattleButton", {100.0f, 0.0f}, "UI/ButtonGreen");
    Label(&battleButton.GetEntity(), "Text", {150.0f, 64.0f}, 28).text = "BATTLE";

    eng::Entity* banner = UiNode("BuffInfo", canvasEntity, {0.0f, 0.0f}, {520.0f, 40.0f});
    banner->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    banner->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, 580.0f});
    eng::Text& bannerText = Label(banner, "Text", {520.0f, 40.0f}, 20);

    eng::Entity* dragHolder = UiNode("ShapeDragHolder", canvasEntity, {0.0f, 0.0f});

    eng::Entity* root = eng::Entity::Create("BoardHandler", canvasEntity);
    auto& board = root->AddComponent<BrevantBoardHandler>();
    board.m_grid = &grid;
    board.m_boardShapeHolder = boardShapes;
    board.m_shapeDragHolder = dragHolder;
    board.m_shapeHandler = &tray;
    board.m_canvas = &canvas;
    board.m_boardRect = &boardRect;
    board.m_boardBottomRect = &bottomRect;
    board.m_gameHolder = gameHolder;
    board.m_rerollHandler = &reroll;
    board.m_buffInfoRect = banner->GetComponent<eng::RectTransform>();
    board.m_buffInfoText = &bannerText;
    board.m_rerollButton = &rerollButton;
    board.m_battleButton = &battleButton;
    for (std::size_t k = 0; k < statusNodes.size(); ++k) board.m_battleValueNodes[k] = statusNodes[k];
    tray.LinkBoard(&board);
    const eng::Ref<BrevantBoardHandler> self(&board);
    rerollButton.onClick.AddListener([self] {
        if (BrevantBoardHandler* b = self.Get()) b->OnRerollClicked();
    });
    battleButton.onClick.AddListener([self] {
        if (BrevantBoardHandler* b = self.Get()) b->OnBattleClicked();
    });
    board.UpdateBattleValues();
    return &board;
}

// ---- Templates ----------------------------------------------------------------------------------

const std::vector<const eng::Prefab*>& BrevantBoardHandler::ShapePrefabs() {
    static std::vector<std::unique_ptr<eng::Prefab>> owned;
    static std::vector<const eng::Prefab*> list;
    if (!list.empty()) return list;
    for (const ShapeTemplateDesc& desc : BrevantGShapeTemplates::All()) {
        owned.push_back(
            std::make_unique<eng::Prefab>(eng::Format("Shape{0}", desc.id), [desc](eng::Entity& root) {
                BrevantGShapeTemplates::BuildInto(desc, ShapeInfoType::Enemy, root);
            }));
        list.push_back(owned.back().get());
    }
    return list;
}

// ---- Driver state -------------------------------------------------------------------------------

glm::vec2 BrevantBoardHandler::ToDriver(const glm::vec3& screen) {
    return {screen.x, static_cast<float>(eng::Screen::Height()) - screen.y};
}

bool BrevantBoardHandler::CellScreenPoint(int index, glm::vec2& out) const {
    const BrevantGrid* grid = m_grid.Get();
    const BrevantGird* gird = grid ? grid->GetGird(index) : nullptr;
    if (!gird) return false;
    out = ToDriver(gird->GetScreenPos());
    return true;
}

bool BrevantBoardHandler::GetSnapshot(Snapshot& out) {
    const BrevantBoardHandler* board = I();
    if (!board) return false;
    out = Snapshot{};
    const eng::Canvas* canvas = board->m_canvas.Get();
    const auto describe = [canvas](const BrevantGirdShape* shape) {
        ShapeState st;
        st.templateId = shape->m_id;
        st.kind = KindName(shape);
        if (const BrevantShapeInfo* card = CardOf(shape)) {
            st.cardId = card->m_info.m_id;
            st.lvl = card->m_info.m_lvlID;
        }
        st.cellCount = static_cast<int>(shape->m_orgGirds.size());
        if (const BrevantGird* first = shape->GetFirstGird()) {
            const glm::vec2 p = ToDriver(first->GetScreenPos());
            st.x = p.x;
            st.y = p.y;
        }
        glm::vec2 lo(std::numeric_limits<float>::max());
        glm::vec2 hi(std::numeric_limits<float>::lowest());
        for (const auto& ref : shape->m_orgGirds) {
            const auto* rect = ref ? ref->GetEntity().GetComponent<eng::RectTransform>() : nullptr;
            if (!rect) continue;
            glm::vec3 corners[4];
            rect->GetWorldCorners(corners);
            for (const glm::vec3& c : corners) {
                const glm::vec2 p = ToDriver(canvas ? canvas->ToScreen(c) : c);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        if (lo.x <= hi.x) st.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return st;
    };

    const std::vector<BrevantGirdShape*> shapes = board->GetBoardShapeList();
    for (const BrevantGirdShape* shape : shapes) {
        ShapeState st = describe(shape);
        for (const BrevantGird* gird : shape->GetBoardGridList()) st.cells.push_back(gird->GetIndex());
        out.shapes.push_back(std::move(st));
    }
    if (const BrevantGrid* grid = board->m_grid.Get()) {
        out.rows = grid->GetRowLength();
        out.cols = grid->GetColLength();
        for (int i = 0; i < grid->GetMaxObj(); ++i) {
            const BrevantGird* gird = grid->GetGird(i);
            int v = -1;
            if (!gird || gird->IsLocked()) {
                v = -2;
            } else {
                ++out.open;
                const BrevantGirdShape* owner = gird->GetShapeOwned();
                const auto it = std::find(shapes.begin(), shapes.end(), owner);
                if (owner && it != shapes.end()) v = static_cast<int>(it - shapes.begin());
            }
            out.cells.push_back(v);
        }
    }
    for (int k = 0; k < 3; ++k) out.values[static_cast<std::size_t>(k)] = board->GetBattleValue(k);
    out.movFactor = board->m_movFactor;
    out.battleStarted = board->m_battleStarted;
    if (const BrevantGirdShapeHandler* tray = board->m_shapeHandler.Get())
        for (const BrevantGirdShape* shape : tray->GetShapeList()) out.tray.push_back(describe(shape));
    if (const BrevantGRerollButtonHandler* reroll = board->m_rerollHandler.Get()) {
        out.rerollFree = reroll->m_freeCount;
        out.rerollPrice = reroll->GetPrice();
        out.rerollVideoOffer = reroll->ShowsVideoOffer();
    }
    return true;
}

} // namespace Brevant
