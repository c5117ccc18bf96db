#pragma once
// A draggable piece of one or more cells carrying one unit card. It follows the finger while
// dragged, reports the drag to the board, eases back into place afterwards and merges with an
// equal shape into a stronger card.
#include <functional>
#include <glm/glm.hpp>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/BrevantTAVIKOnValidate.h"
#include "game/battle/BrevantShapeInfo.h"

namespace Brevant {

class BrevantBoardDrop;
class BrevantGird;
class BrevantGShapeAnimHelper;
class BrevantGShapeGlow;

class BrevantGirdShape : public TAVIK::BrevantTAVIKOnValidate,
                         public eng::IBeginDragHandler,
                         public eng::IDragHandler,
                         public eng::IEndDragHandler,
                         public eng::IPointerClickHandler {
public:
    /// Template id; only shapes of equal ids merge.
    int m_id = 0;
    eng::Ref<BrevantGShapeAnimHelper> m_animHelper;
    /// Visual holder: follows the finger, then eases back to the shape's origin.
    eng::Ref<eng::RectTransform> m_holder;
    /// Scaled so a template cell measures BrevantGird::SIZE; pulses while glowing.
    eng::Ref<eng::RectTransform> m_scaleHolder;
    /// Template cells; element 0 is the anchor.
    std::vector<eng::Ref<BrevantGird>> m_orgGirds;
    std::vector<eng::Ref<BrevantGird>> m_boardGirdList;
    eng::Ref<BrevantShapeInfo> m_shapeEnemyInfo;
    /// The board that receives the drag reports (null: dragging does nothing).
    eng::Ref<BrevantBoardDrop> m_boardHandler;
    int m_delayMovCount = 0;
    bool m_upgradeNoted = false;
    float m_glowTime = -1.0f;
    glm::vec3 m_orgScale{1.0f};
    glm::vec2 m_orgLocalPointerPosition{0.0f};
    glm::vec3 m_orgPanelLocalPosition{0.0f};
    glm::vec2 m_orgPosition{0.0f};
    bool m_isDragging = false;
    /// Share of the full size the shape rests at in the tray (a long row is scaled to fit).
    float m_trayScale = 1.0f;

    /// The board canvas rect pointer positions are converted into (set by the board).
    static void SetCanvasRect(eng::RectTransform* canvasRect);
    static eng::RectTransform* GetCanvasRect();

    /// Template layout: collects and normalises the cells, sizes the rect, places the cells.
    void OnValidate();
    /// Joins a board and scales the cells to the board pitch.
    void SetBoardHandler(BrevantBoardDrop* boardHandler);
    /// Owns the effect player again, forgets board cells (cells untouched), resets the card.
    void ResetMe();
    /// ResetMe, then the card gets the record at the level.
    void SetInfo(const ShapeInfoData& shapeInfo, int lvlID);

    void AddBoardGird(BrevantGird* boardGird);
    /// Uncovers every listed cell and clears the list.
    void RemoveBoardGirds();
    std::vector<BrevantGird*> GetBoardGridList() const;
    bool ContainsBoardGird(const BrevantGird* gird) const;

    BrevantGird* GetFirstGird() const;
    glm::vec3 GetPos() const;
    eng::RectTransform* GetRect();
    glm::vec2 GetRectSize(bool includeScale);
    bool IsDragging() const { return m_isDragging; }
    /// Distance between the two holders' world positions.
    float GetDistance(const BrevantGirdShape* shape) const;
    /// Moves the shape so its anchor cell sits on `gird`; the visual snaps when `reset`, else it
    /// stays where it was and eases in.
    void SetGirdBoard(BrevantGird* gird, bool reset);

    /// Rests at `scale` of the full size; the first call snaps, later ones ease there.
    void SetTrayScale(float scale);
    /// Back to the full size (the shape left the tray); eases there.
    void LeaveTray();

    /// Pulses for `time` seconds with the card's glow on.
    void Glow(float time);
    /// Ends the pulse; the card's glow fades out.
    void ResetGlow();
    /// Same template, not this shape, and the cards merge (both below level 2).
    bool CanMerge(const BrevantGirdShape* mergeShape) const;
    /// Raises this card's level with mergeShape's (the caller destroys mergeShape).
    bool Merge(BrevantGirdShape* mergeShape);

    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;
    void OnPointerClick(eng::PointerEventData& eventData) override;

    /// Who shows the card info page on a click (the page registry's card info menu); empty:
    /// a click only gives feedback.
    static void SetCardInfoHook(std::function<void(const ShapeInfoData&)> show);

protected:
    void Update() override;

private:
    BrevantGShapeGlow* CardGlow() const;
    /// Every template cell shows the card's current shape sprite.
    void SyncCellSprites();
    bool PointerInCanvas(const eng::PointerEventData& eventData, glm::vec2& local) const;
    static inline eng::Ref<eng::RectTransform> s_canvasRect;
    static inline std::function<void(const ShapeInfoData&)> s_showCardInfo;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
    eng::Ref<eng::RectTransform> m_rectTM;
    bool m_traySized = false;
};

} // namespace Brevant
