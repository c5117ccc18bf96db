#pragma once
// The tray below the board: a row of three to five offered shapes, laid out every frame so each
// piece glides to its slot. Shapes come back here when a drop misses the board, ordered by where
// the player let go, and merge into an equal tray shape dropped close enough.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/BrevantTAVIKOnValidate.h"
#include "game/battle/BrevantShapeInfo.h"

namespace Brevant {

class BrevantBoardDrop;
class BrevantGGameplayResources;
class BrevantGLevelManager;
class BrevantGirdShape;

class BrevantGirdShapeHandler : public TAVIK::BrevantTAVIKOnValidate {
public:
    /// A shape dropped closer than this (world units) to an equal tray shape merges into it.
    static constexpr float MERGE_DISTANCE = 0.5f;
    /// Gap between neighbouring shapes and the holder's extra width, in canvas units.
    static constexpr float SHAPE_SPACING = 10.0f;
    static constexpr float HOLDER_PADDING = 60.0f;

    /// Tray shapes, left to right.
    std::vector<eng::Ref<BrevantGirdShape>> m_shapes;
    /// All shape templates; each root carries a BrevantGirdShape with its m_id.
    std::vector<const eng::Prefab*> m_shapePrefabs;
    /// Parent of the tray shapes; its width follows the row.
    eng::Ref<eng::RectTransform> m_listHolder;
    /// The box (canvas units, centred on the tray) a long row is scaled down to fit in, so every
    /// shape stays whole and within reach; zero on an axis: no limit there.
    glm::vec2 m_fitSize{0.0f};
    /// The catalog cards are drawn from; when unset, the level manager's.
    eng::Ref<BrevantGGameplayResources> m_gameplayResources;

    /// Clears the tray and rolls a new one for the board.
    void SetUp(BrevantGLevelManager* levelManager, BrevantBoardDrop* boardHandler);
    /// Rolls a new tray (three to five shapes; one tutorial shape when isTUT).
    void Reroll(BrevantBoardDrop* boardHandler, bool isTUT);
    /// A new shape from template id (any template when id < 0) under the list holder, appended
    /// to the tray; null when no template has the id.
    BrevantGirdShape* GetShape(BrevantBoardDrop* boardHandler, int id);
    /// The first template with that id; a random one when id < 0; null when none has it.
    const eng::Prefab* GetShapePrefab(int id) const;

    /// Puts a shape back into the tray at the slot where it was let go (nothing when listed).
    void AddShape(BrevantGirdShape* shape);
    /// Takes a shape out of the tray list (the entity stays).
    void RemoveShape(BrevantGirdShape* shape);
    /// The living tray shapes, left to right.
    std::vector<BrevantGirdShape*> GetShapeList() const;
    /// The same into a list the caller keeps (its storage reused).
    void CollectShapes(std::vector<BrevantGirdShape*>& out) const;
    /// World position of the tray.
    glm::vec3 GetPos() const;
    /// The tray's own rect (looked up once).
    eng::RectTransform* GetRect();

    /// The tray shape other than `shape` nearest to it (ties: the earlier one); null when none.
    BrevantGirdShape* GetClosestShape(const BrevantGirdShape* shape) const;
    /// Merges `shape` into the nearest tray shape when it lies closer than MERGE_DISTANCE;
    /// true when it merged (the caller destroys `shape`).
    bool CheckUpgradeShape(BrevantGirdShape* shape);
    /// Destroys every child of the list holder and empties the tray.
    void ClearShapes();
    /// A fixed roll: two shapes of template 1 per unlocked unit type, then a health and a shield
    /// shape of template 0.
    void NextWave(BrevantGLevelManager* levelManager, BrevantBoardDrop* boardHandler);

    /// Fills the board's tray hooks with this tray.
    void LinkBoard(BrevantBoardDrop* boardHandler);

    /// Lays the row out: slot positions and the holder width.
    void UpdateLayout();
    /// The share of the full size the row is drawn at (1 when it fits).
    float GetRowScale() const { return m_rowScale; }
    /// Distance between two shapes' holders in the main camera's world units, whatever canvas
    /// they are drawn on (raw world units off a canvas).
    static float CameraDistance(const BrevantGirdShape* a, const BrevantGirdShape* b);

protected:
    void Update() override;

private:
    const BrevantGGameplayResources* Catalog() const;
    /// A new shape of template id carrying a random unit card at level 0.
    void AddRandomUnitShape(BrevantBoardDrop* boardHandler, int id);
    /// A new shape of template id carrying `info` at level 0 (the template's own card when null).
    void AddShapeWithCard(BrevantBoardDrop* boardHandler, int id, const ShapeInfoData* info);

    eng::Ref<eng::RectTransform> m_rectTM;
    float m_rowScale = 1.0f;
    /// UpdateLayout's working lists (live shapes, their widths, their slots).
    std::vector<BrevantGirdShape*> m_layoutShapes;
    std::vector<float> m_layoutWidths, m_layoutSlots;
};

} // namespace Brevant
