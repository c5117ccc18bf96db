#pragma once
// The board puzzle inside the battle scene: sizes and builds the grid from the Board skill, keeps
// the board's shapes, previews value changes while a shape is dragged, starts the battle from the
// battle button (tray shapes turn into Stars), slides the board away while the battle runs, lets
// every card on the board count down and fire into the level manager, and prepares the next wave.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "game/grid/BrevantBoardDrop.h"

namespace eng {
class Button;
class Canvas;
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGBattleStatusNode;
class BrevantGGuideHandUI;
class BrevantGLevelManager;
class BrevantGRerollButtonHandler;
class BrevantGirdShapeHandler;

class BrevantBoardHandler : public BrevantBoardDrop {
public:
    /// How far the two panels slide down while the battle runs, canvas units.
    static constexpr float SLIDE_DISTANCE = 230.0f;

    /// Builds the board canvas below the battlefield (grid, tray, reroll and battle buttons,
    /// skill banner) and its controller; gameHolder is the battle world it moves.
    static BrevantBoardHandler* Create(eng::Entity* gameHolder);

    /// The instance of the battle scene, or null.
    static BrevantBoardHandler* I() { return s_instance.Get(); }
    /// The board the level manager was linked to, else the instance, or null.
    static BrevantBoardHandler* OfLevel(const BrevantGLevelManager* level);

    // ---- Scene references ---------------------------------------------------------------------
    eng::Ref<BrevantGirdShapeHandler> m_shapeHandler;
    /// Its rect becomes the shapes' canvas rect.
    eng::Ref<eng::Canvas> m_canvas;
    /// The board panel and the panel below it; both slide down during the battle.
    eng::Ref<eng::RectTransform> m_boardRect;
    eng::Ref<eng::RectTransform> m_boardBottomRect;
    /// The battle world; moves up while the board is shown.
    eng::Ref<eng::Entity> m_gameHolder;
    eng::Ref<BrevantGRerollButtonHandler> m_rerollHandler;
    /// Banner of the active battle skills and its text.
    eng::Ref<eng::RectTransform> m_buffInfoRect;
    eng::Ref<eng::Text> m_buffInfoText;
    eng::Ref<eng::Button> m_rerollButton;
    eng::Ref<eng::Button> m_battleButton;
    /// One status node per card kind (Enemy, Health, Shield in the scene; a missing one is skipped).
    std::array<eng::Ref<BrevantGBattleStatusNode>, 3> m_battleValueNodes;
    /// The tutorial's hand that follows a tray shape (set by the scene; may stay empty).
    eng::Ref<BrevantGGuideHandUI> m_guideHand;

    /// The in-game tutorial's say on a button click (true: go on). Empty: no tutorial, always go on.
    std::function<bool(eng::Button*)> m_tutorialButtonClicked;

    // ---- Run-time state -----------------------------------------------------------------------
    /// The battle of this wave runs.
    bool m_battleStarted = false;
    /// Slide progress: 0 board shown, 1 board moved away.
    float m_movFactor = 0.0f;

    // ---- Called by the level manager ----------------------------------------------------------
    /// Scene set-up: grid of Board skill + 9 open cells, the stored board, a fresh tray. The row
    /// and column arguments are not used.
    void SetUp(int rowLength, int colLength, BrevantGLevelManager* levelManager);
    /// The game enters Board: grid of Board skill + 10 open cells, an empty board, a new tray.
    void OnGameBoardStart();
    /// The battle of the wave starts: cards start counting, tray shapes turn into Stars.
    void GameStart();
    /// The next wave of the same battle: board shapes kept, new tray, cards reset.
    void NextWave(BrevantGLevelManager* levelManager);
    /// The banner text of the active battle skills.
    void UpdateSkillText();
    /// Writes the board record from the board's shapes.
    void UpdateBoardShapes();
    /// Fills the level manager's board hooks with this board.
    void LinkLevelManager(BrevantGLevelManager* levelManager);

    // ---- Buttons ------------------------------------------------------------------------------
    void OnBattleClicked();
    void OnRerollClicked();
    /// The rewarded video's result for the reroll offer.
    void OnRewarded(int p, bool success);
    /// Rolls new tray shapes (and refreshes the merge hints).
    void Reroll(bool isTUT);

    // ---- Queries ------------------------------------------------------------------------------
    float GetMovFactor() const { return m_movFactor; }
    bool ShouldMovDown() const { return m_battleStarted; }
    /// Sum of the card amounts of kind t over board shapes not being dragged.
    float GetBattleValue(int t) const;
    /// The status node of card kind t, or null.
    BrevantGBattleStatusNode* GetBattleCardNode(int t) const;
    /// A shape of card kind `type` landed on the board: its status node pulses.
    void OnShapeAdded(int type);
    /// Recomputes the values; the battle button is interactable exactly when the board holds a shape.
    void UpdateBattleValues();
    /// The value change per card kind the current drag would make (0 when no drag runs).
    const std::array<float, 3>& GetPreviewChange() const { return m_previewChange; }
    /// Card kind of the last shape that landed on the board (-1 none).
    int LastAddedKind() const { return m_lastAddedKind; }
    /// Every cell's tile back to white.
    void ResetSelected();
    /// Equal shapes among the board and the tray glow for a second.
    void CheckGlow();
    /// Destroys every board shape.
    void ClearShapes();
    /// The size rule with no caller in the game: rows 3 below 10, 5 above 16, else 4; columns
    /// ceil(len / rows); either raised to 3 when at most 2.
    static void GetBoardRowCol(int len, int& rowLen, int& colLen);
    /// Rows and columns for `openCells` open cells, as the board builds them.
    static void BoardSize(int openCells, int& rowLen, int& colLen);
    /// The text the skill banner shows now.
    const std::string& SkillText() const { return m_skillText; }

    // ---- Plain state for the driver -----------------------------------------------------------
    struct ShapeState {
        int templateId = 0;
        std::string kind; ///< the card kind's name
        int cardId = 0;
        int lvl = 0;
        std::vector<int> cells; ///< board cells (board shapes) or none
        int cellCount = 0;
        /// Anchor cell centre in driver screen pixels (top-left origin, y down).
        float x = 0.0f;
        float y = 0.0f;
        /// Bounds of the drawn cells in driver screen pixels: left, top, width, height.
        std::array<float, 4> rect{};
    };
    struct Snapshot {
        int rows = 0;
        int cols = 0;
        int open = 0;
        /// Per cell: index into shapes, -1 empty, -2 locked.
        std::vector<int> cells;
        std::vector<ShapeState> shapes;
        /// Enemy, Health, Shield.
        std::array<float, 3> values{0.0f, 0.0f, 0.0f};
        float movFactor = 0.0f;
        bool battleStarted = false;
        std::vector<ShapeState> tray;
        int rerollFree = 0;
        int rerollPrice = 0;
        bool rerollVideoOffer = false;
    };
    /// The board, tray and reroll state; false (nothing written) without a board.
    static bool GetSnapshot(Snapshot& out);
    /// Centre of a board cell in driver screen pixels (top-left origin); false off the grid.
    bool CellScreenPoint(int index, glm::vec2& out) const;

    /// Shape templates for the tray: every shipped template, its card with a countdown meter.
    static const std::vector<const eng::Prefab*>& ShapePrefabs();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Builds and locks the grid for n open cells; false without a grid.
    bool BuildGrid(int openCells);
    /// Extra open cells from the Board skill, within the skill's range.
    static int BoardSkillCells();
    void OnDragReport(BrevantGirdShape* shape, bool isEnd);
    void RemoveMissingShapes();
    void ConvertTrayToStars();
    void SetBattleButtonInteractable();
    BrevantGLevelManager* LevelManager() const;
    /// Screen point (bottom-left origin) to driver pixels.
    static glm::vec2 ToDriver(const glm::vec3& screen);

    static inline eng::Ref<BrevantBoardHandler> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
    eng::Ref<BrevantGLevelManager> m_levelManager;
    std::array<float, 3> m_previewChange{0.0f, 0.0f, 0.0f};
    int m_lastAddedKind = -1;
    std::string m_skillText;
    bool m_buffShown = false;
    bool m_duplicate = false;
};

} // namespace Brevant
