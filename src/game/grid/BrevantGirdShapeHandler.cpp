/*
 * Keeps the row of offered shapes: it fills the row from templates and catalog cards, takes shapes
 * back from the board, tries to merge a dropped shape into its nearest neighbour and lays the row
 * out each frame. New shapes pass through AddShapeWithCard, where GetShape instantiates and lists
 * them before the card is set. The board reaches the tray through the hooks that LinkBoard
 * installs. The order of m_shapes is the left-to-right order on screen: AddShape inserts by
 * position, and UpdateLayout turns the order into slots.
 */
#include "game/grid/BrevantGirdShapeHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardDrop.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

namespace {

eng::Entity* EntityOf(const eng::Ref<eng::RectTransform>& rect) {
    eng::RectTransform* r = rect.Get();
    return r ? &r->GetEntity() : nullptr;
}

// Where the player sees the piece: the holder follows the finger, the shape root does not.
glm::vec3 HolderWorldPos(BrevantGirdShape* shape) {
    if (eng::RectTransform* holder = shape->m_holder.Get())
        return holder->GetEntity().GetTransform().Position();
    // Without a holder the root stands in, so ordering and layout still have a position to work
    // with.
    return shape->GetEntity().GetTransform().Position();
}

void SetHolderWorldPos(BrevantGirdShape* shape, const glm::vec3& world) {
    if (eng::RectTransform* holder = shape->m_holder.Get())
        holder->GetEntity().GetTransform().SetPosition(world);
}

} // namespace

void BrevantGirdShapeHandler::Update() { UpdateLayout(); }

// The tray's own catalog wins over the level manager's. The result can still be null, so callers
// check it before asking for a card.
const BrevantGGameplayResources* BrevantGirdShapeHandler::Catalog() const {
    if (const BrevantGGameplayResources* own = m_gameplayResources.Get()) return own;
    if (BrevantGLevelManager* levelManager = BrevantGLevelManager::I())
        return levelManager->m_gameplayResources.Get();
    return nullptr;
}

void BrevantGirdShapeHandler::SetUp(BrevantGLevelManager* levelManager, BrevantBoardDrop* boardHandler) {
    (void)levelManager; // the tutorial flag and the catalog are read through the level manager's instance
    ClearShapes();
    Reroll(boardHandler, false);
}

void BrevantGirdShapeHandler::Reroll(BrevantBoardDrop* boardHandler, bool isTUT) {
    ClearShapes();
    // Both tutorial branches return before the draws below, so the tray size is fixed: one shape
    // of template 2, or one each of templates 0 and 1.
    if (isTUT) {
        AddRandomUnitShape(boardHandler, 2);
        return;
    }
    BrevantGLevelManager* levelManager = BrevantGLevelManager::I();
    if (levelManager && levelManager->m_isTUTShowing) {
        AddRandomUnitShape(boardHandler, 0);
        AddRandomUnitShape(boardHandler, 1);
        return;
    }
    // Draw order matters for seeded runs: count first, then the special slot.
    const float r1 = eng::Random::Value();
    const float r2 = eng::Random::Value();
    // Three shapes plus two independent extras. With even draws from 0 to 1 that gives three
    // shapes in 36% of rolls (0.4 x 0.9), five in 6% (0.6 x 0.1) and four in the other 58%.
    const int count = 3 + (r1 < 0.6f ? 1 : 0) + (r2 < 0.1f ? 1 : 0);
    const float r3 = eng::Random::Value();
    // The slot is drawn only when r3 hits, so such a roll makes one more draw here than the
    // others. -1 matches no index, which leaves the whole row to unit shapes.
    const int special = r3 < 0.1f ? eng::Random::Range(0, count) : -1;
    const BrevantGGameplayResources* catalog = Catalog();
    for (int i = 0; i < count; ++i) {
        if (i == special) {
            const ShapeInfoData* info = catalog ? catalog->GetRandomShapeInfo() : nullptr;
            AddShapeWithCard(boardHandler, 0, info);
        } else {
            AddRandomUnitShape(boardHandler, -1);
        }
    }
}

void BrevantGirdShapeHandler::AddRandomUnitShape(BrevantBoardDrop* boardHandler, int id) {
    const BrevantGGameplayResources* catalog = Catalog();
    // The card is picked before AddShapeWithCard picks a random template for a negative id;
    // swapping the two could change a seeded run.
    AddShapeWithCard(boardHandler, id, catalog ? catalog->GetRandomEShapeInfoByID() : nullptr);
}

void BrevantGirdShapeHandler::AddShapeWithCard(BrevantBoardDrop* boardHandler, int id,
                                               const ShapeInfoData* info) {
    // GetShape lists the shape before the card is set, so a missing card costs only the card: the
    // shape stays in the tray.
    BrevantGirdShape* shape = GetShape(boardHandler, id);
    if (!shape) return;
    if (info)
        shape->SetInfo(*info, 0);
    else
        eng::Log::Warning("Tray: no card in the catalog for a new shape; it keeps its template card");
}

const eng::Prefab* BrevantGirdShapeHandler::GetShapePrefab(int id) const {
    if (id < 0) {
        if (m_shapePrefabs.empty()) return nullptr;
        return m_shapePrefabs[static_cast<size_t>(
            eng::Random::Range(0, static_cast<int>(m_shapePrefabs.size())))];
    }
    for (const eng::Prefab* prefab : m_shapePrefabs) {
        if (!prefab) continue;
        // The id is read from the template's prototype, so nothing is instantiated while
        // searching.
        const BrevantGirdShape* shape = prefab->Prototype<BrevantGirdShape>();
        if (shape && shape->m_id == id) return prefab;
    }
    return nullptr;
}

BrevantGirdShape* BrevantGirdShapeHandler::GetShape(BrevantBoardDrop* boardHandler, int id) {
    const eng::Prefab* prefab = GetShapePrefab(id);
    if (!prefab) {
        eng::Log::Warning("Tray: no shape template with id " + std::to_string(id));
        return nullptr;
    }
    eng::Entity* root = prefab->Instantiate(EntityOf(m_listHolder));
    if (!root) return nullptr;
    BrevantGirdShape* shape = root->GetComponent<BrevantGirdShape>();
    if (!shape) {
        eng::Log::Warning("Tray: shape template " + prefab->Name() + " has no shape component");
        // The instance already exists under the list holder, so leaving it alive would keep a
        // child that m_shapes does not know.
        eng::Destroy(root);
        return nullptr;
    }
    eng::Transform& tm = root->GetTransform();
    // Clears any offset, rotation or scale of the template root; the layout later sets only the
    // anchored position and the tray scale.
    tm.SetLocalPosition(glm::vec3(0.0f));
    tm.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    tm.SetLocalScale(glm::vec3(1.0f));
    shape->SetBoardHandler(boardHandler);
    m_shapes.emplace_back(shape);
    return shape;
}

void BrevantGirdShapeHandler::AddShape(BrevantGirdShape* shape) {
    if (!shape) return;
    // A second entry would give the shape two slots, and UpdateLayout would move it between them
    // every frame.
    for (const auto& listed : m_shapes)
        if (listed.Get() == shape) return;
    shape->RemoveBoardGirds();
    // Taken before reparenting, because it decides the slot and is written back afterwards so the
    // piece does not jump.
    const glm::vec3 holderPos = HolderWorldPos(shape);
    auto at = m_shapes.end();
    for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it) {
        BrevantGirdShape* other = it->Get();
        // Inserts before the first shape whose holder is level with or right of the drop. With
        // holders at x = 1, 3 and 5, a drop at 3.5 gets index 2, and one at 6 keeps end() and goes
        // last.
        if (other && HolderWorldPos(other).x >= holderPos.x) {
            at = it;
            break;
        }
    }
    m_shapes.insert(at, eng::Ref<BrevantGirdShape>(shape));
    eng::Entity* listHolder = EntityOf(m_listHolder);
    if (listHolder && shape->GetEntity().Parent() != listHolder) {
        shape->GetEntity().SetParent(listHolder, true);
        SetHolderWorldPos(shape, holderPos);
    }
}

void BrevantGirdShapeHandler::RemoveShape(BrevantGirdShape* shape) {
    // Once off the list the shape gets no more SetTrayScale calls from UpdateLayout, so it has to
    // be sent back to full size here.
    if (shape) shape->LeaveTray();
    std::erase_if(m_shapes, [shape](const eng::Ref<BrevantGirdShape>& s) { return s.Get() == shape; });
}

std::vector<BrevantGirdShape*> BrevantGirdShapeHandler::GetShapeList() const {
    std::vector<BrevantGirdShape*> out;
    CollectShapes(out);
    return out;
}

void BrevantGirdShapeHandler::CollectShapes(std::vector<BrevantGirdShape*>& out) const {
    out.clear();
    out.reserve(m_shapes.size());
    // Expired references are left out but stay in m_shapes, so an index into `out` need not match
    // one into m_shapes.
    for (const auto& s : m_shapes)
        if (BrevantGirdShape* shape = s.Get()) out.push_back(shape);
}

glm::vec3 BrevantGirdShapeHandler::GetPos() const { return GetEntity().GetTransform().Position(); }

eng::RectTransform* BrevantGirdShapeHandler::GetRect() {
    if (!m_rectTM) m_rectTM = GetEntity().GetComponent<eng::RectTransform>();
    return m_rectTM.Get();
}

BrevantGirdShape* BrevantGirdShapeHandler::GetClosestShape(const BrevantGirdShape* shape) const {
    BrevantGirdShape* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& s : m_shapes) {
        BrevantGirdShape* other = s.Get();
        if (!other || other == shape) continue;
        const float d = other->GetDistance(shape);
        if (!closest || d < best) {
            closest = other;
            best = d;
        }
    }
    return closest;
}

float BrevantGirdShapeHandler::CameraDistance(const BrevantGirdShape* a, const BrevantGirdShape* b) {
    // Zero reads as touching, so null must be ruled out before the result is compared with
    // MERGE_DISTANCE, as CheckUpgradeShape does.
    if (!a || !b) return 0.0f;
    const auto holderPos = [](const BrevantGirdShape* s) {
        const eng::RectTransform* holder = s->m_holder.Get();
        return holder ? holder->GetTransform().Position() : s->GetPos();
    };
    const glm::vec3 pa = holderPos(a);
    const glm::vec3 pb = holderPos(b);
    // Only the canvas of `a` is looked up and both points go through it, so the two shapes are
    // expected to share a root canvas.
    const auto* rect = a->GetEntity().GetComponent<eng::RectTransform>();
    const eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return glm::distance(pa, pb);
    // On a canvas a unit may be a pixel: go through the screen into the camera's world.
    const glm::vec3 sa = canvas->ToScreen(pa);
    const glm::vec3 sb = canvas->ToScreen(pb);
    if (const eng::Camera* camera = eng::Camera::Main()) {
        const glm::vec3 wa = camera->ScreenToWorldPoint({sa.x, sa.y, 0.0f});
        const glm::vec3 wb = camera->ScreenToWorldPoint({sb.x, sb.y, 0.0f});
        // Only x and y count, so a difference in depth cannot keep two shapes from merging.
        return glm::distance(glm::vec2(wa), glm::vec2(wb));
    }
    // No camera: the battle camera's usual view of ten units over the screen's height.
    constexpr float kViewHeight = 10.0f;
    // On a screen 1000 pixels high a pixel is 0.01 units: holders 40 pixels apart measure 0.4 and
    // are in merge range, 60 pixels give 0.6 and are not. The floor of 1 avoids a division by
    // zero.
    const float unitsPerPixel = kViewHeight / static_cast<float>(std::max(1, eng::Screen::Height()));
    return glm::distance(glm::vec2(sa), glm::vec2(sb)) * unitsPerPixel;
}

bool BrevantGirdShapeHandler::CheckUpgradeShape(BrevantGirdShape* shape) {
    if (!shape) return false;
    // Only the nearest shape is tried. If it is in range but cannot merge, a matching shape
    // slightly farther off is not considered.
    BrevantGirdShape* closest = GetClosestShape(shape);
    if (!closest) return false;
    if (CameraDistance(closest, shape) >= MERGE_DISTANCE) return false;
    return closest->Merge(shape);
}

void BrevantGirdShapeHandler::ClearShapes() {
    // Works from the holder's children, not from m_shapes, so shapes parented elsewhere survive.
    // Detaching each child first makes the count fall on every pass, which the loop needs in order
    // to end.
    if (eng::Entity* listHolder = EntityOf(m_listHolder)) {
        while (listHolder->ChildCount() > 0) {
            eng::Entity* child = listHolder->Child(0);
            child->SetParent(nullptr, true);
            eng::Destroy(child);
        }
    }
    m_shapes.clear();
}

void BrevantGirdShapeHandler::NextWave(BrevantGLevelManager* levelManager, BrevantBoardDrop* boardHandler) {
    (void)levelManager;
    // Cleared before the catalog check, so a missing catalog leaves an empty tray, not the last
    // wave's shapes.
    ClearShapes();
    const BrevantGGameplayResources* catalog = Catalog();
    if (!catalog) {
        eng::Log::Warning("Tray: no catalog for the next wave's shapes");
        return;
    }
    // The count follows the list, not the three to five of Reroll: three unit ids give 3 x 2 + 2 =
    // 8 shapes.
    for (int unitId : BrevantGPlayerAmountManager::EnemyList()) {
        const ShapeInfoData* info = catalog->GetShapeInfoByID(ShapeInfoType::Enemy, unitId);
        AddShapeWithCard(boardHandler, 1, info);
        AddShapeWithCard(boardHandler, 1, info);
    }
    AddShapeWithCard(boardHandler, 0, catalog->GetShapeInfoByID(ShapeInfoType::Health, 0));
    AddShapeWithCard(boardHandler, 0, catalog->GetShapeInfoByID(ShapeInfoType::Shield, 0));
}

void BrevantGirdShapeHandler::LinkBoard(BrevantBoardDrop* boardHandler) {
    if (!boardHandler) return;
    // The hooks hold a Ref instead of `this`, because the board may outlive the tray. Once the
    // tray is gone they do nothing, or return false or null.
    const eng::Ref<BrevantGirdShapeHandler> self(this);
    boardHandler->m_tray.addShape = [self](BrevantGirdShape* shape) {
        if (BrevantGirdShapeHandler* tray = self.Get()) tray->AddShape(shape);
    };
    boardHandler->m_tray.removeShape = [self](BrevantGirdShape* shape) {
        if (BrevantGirdShapeHandler* tray = self.Get()) tray->RemoveShape(shape);
    };
    boardHandler->m_tray.checkUpgradeShape = [self](BrevantGirdShape* shape) {
        BrevantGirdShapeHandler* tray = self.Get();
        return tray ? tray->CheckUpgradeShape(shape) : false;
    };
    boardHandler->m_tray.listHolder = [self]() -> eng::Entity* {
        BrevantGirdShapeHandler* tray = self.Get();
        return tray ? EntityOf(tray->m_listHolder) : nullptr;
    };
}

void BrevantGirdShapeHandler::UpdateLayout() {
    // Runs every frame: the lists are the handler's, kept from frame to frame.
    std::vector<BrevantGirdShape*>& shapes = m_layoutShapes;
    // Shapes, widths and slots run in parallel: index i means the same live shape in each list.
    CollectShapes(shapes);
    std::vector<float>& widths = m_layoutWidths;
    widths.clear();
    float tallest = 0.0f;
    for (BrevantGirdShape* shape : shapes) {
        const glm::vec2 size = shape->GetRectSize(true);
        widths.push_back(size.x);
        tallest = std::max(tallest, size.y);
    }

    // The first shape's width stays out of the row width, and the gaps count from shape 1 on:
    // this keeps the row where the tray has always put it.
    float rowWidth = 0.0f;
    // Three widths of 100 give 100 + 10 + 100 = 210, so x starts at -105 and the slots become
    // -105, 5 and 115. A single shape gives a row width of 0 and sits at 0.
    for (size_t i = 1; i < widths.size(); ++i) {
        if (i > 1) rowWidth += SHAPE_SPACING;
        rowWidth += widths[i];
    }
    std::vector<float>& slots = m_layoutSlots;
    slots.clear();
    float x = -rowWidth / 2.0f;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Slots are centres, so a step is half of both neighbours plus the gap: widths of 100 and
        // 60 lie 50 + 30 + 10 = 90 apart.
        if (i > 0) x += widths[i - 1] / 2.0f + widths[i] / 2.0f + SHAPE_SPACING;
        slots.push_back(x);
    }

    // A row wider or taller than the tray's box shrinks as a whole, so no shape is cut off.
    float scale = 1.0f;
    if (!slots.empty()) {
        // The slots are not symmetric about the centre, so the farther end decides. Slots of -105,
        // 5 and 115 with widths of 100 reach 155 and 165; a box 220 wide allows 110 per side, so
        // the scale is 110 / 165, about 0.67.
        const float reach = std::max(std::abs(slots.front() - widths.front() / 2.0f),
                                     std::abs(slots.back() + widths.back() / 2.0f));
        if (m_fitSize.x > 0.0f && reach > m_fitSize.x / 2.0f)
            scale = std::min(scale, m_fitSize.x / 2.0f / reach);
        // Height can only lower the scale further: a tallest shape of 250 in a box 200 high asks
        // for 0.8, which has no effect if the width already needs less.
        if (m_fitSize.y > 0.0f && tallest > m_fitSize.y) scale = std::min(scale, m_fitSize.y / tallest);
    }
    m_rowScale = scale;

    for (size_t i = 0; i < shapes.size(); ++i) {
        BrevantGirdShape* shape = shapes[i];
        shape->SetTrayScale(scale);
        eng::RectTransform* rect = shape->GetRect();
        if (!rect) continue;
        // Has to be read before the root moves, or the write-back below would restore the new
        // place instead of the old one.
        const glm::vec3 holderPos = HolderWorldPos(shape);
        const glm::vec2 old = rect->AnchoredPosition();
        const glm::vec2 slot(slots[i] * scale, 0.0f);
        rect->SetAnchoredPosition(slot);
        // Keep the piece where it is on screen; its holder eases into the new slot.
        if (glm::length(old - slot) >= 1e-6f) SetHolderWorldPos(shape, holderPos);
    }

    // Only a changed size re-lays the row out; the same size every frame would redo it for nothing.
    if (eng::RectTransform* holder = m_listHolder.Get()) {
        // An empty row still gets the padding as its width, 0 + 60 at scale 1. The height is
        // passed through unchanged.
        const glm::vec2 size((rowWidth + HOLDER_PADDING) * scale, holder->SizeDelta().y);
        if (size != holder->SizeDelta()) holder->SetSizeDelta(size);
    }
}

} // namespace Brevant
