#include "game/grid/BrevantGShapeTemplates.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/BrevantGBoardArt.h"
#include "game/battle/BrevantGShapeGlow.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/battle/BrevantShapeMeter.h"
#include "game/grid/BrevantGShapeAnimHelper.h"
#include "game/grid/BrevantGShapeLevelMark.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "helpers/BrevantHScaleOnEnable.h"

namespace Brevant {

ENG_JSON_RECORD_DEFINE(ShapeCellDesc, row, col)
ENG_JSON_RECORD_DEFINE(ShapeTemplateDesc, id, cells)
ENG_JSON_RECORD_DEFINE(ShapeTemplateFile, shapes)

namespace {

bool HasRepeatedCell(const ShapeTemplateDesc& t) {
    for (std::size_t i = 0; i < t.cells.size(); ++i)
        for (std::size_t j = i + 1; j < t.cells.size(); ++j)
            if (t.cells[i].row == t.cells[j].row && t.cells[i].col == t.cells[j].col) return true;
    return false;
}

eng::RectTransform& AddRect(eng::Entity& e, glm::vec2 size) {
    auto& rect = e.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// A decorative image: never a drag target, so a shape is only grabbed by its cells.
eng::Image& AddDecor(eng::Entity& e, glm::vec2 size, glm::vec2 position, const std::string& sprite,
                     glm::vec4 color) {
    AddRect(e, size).SetAnchoredPosition(position);
    auto& image = e.AddComponent<eng::Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Warm light behind the cells while the card can merge: a soft halo and an enlarged copy of the
// shape sprite per cell, hidden until the card glows.
BrevantGShapeGlow& BuildGlow(eng::Entity& anim, const std::vector<glm::vec2>& cellPositions,
                             const std::string& sprite) {
    const auto cell = static_cast<float>(BrevantGBoardArt::CELL_PIXELS);
    const auto halo = static_cast<float>(BrevantGBoardArt::HALO_PIXELS);
    eng::Entity* glowEntity = eng::Entity::Create("Glow", &anim);
    glowEntity->SetSiblingIndex(0); // behind the cells
    AddRect(*glowEntity, glm::vec2(cell)).SetAnchoredPosition(cellPositions.front());
    auto& glow = glowEntity->AddComponent<BrevantGShapeGlow>();
    const glm::vec4 haloColour(1.0f, 0.84f, 0.22f, 0.0f);
    const glm::vec4 silhouetteColour(1.0f, 0.97f, 0.8f, 0.0f);
    for (std::size_t i = 0; i < cellPositions.size(); ++i) {
        eng::Entity* e = eng::Entity::Create(eng::Format("Halo{0}", i), glowEntity);
        glow.m_halos.emplace_back(&AddDecor(*e, glm::vec2(halo), cellPositions[i] - cellPositions.front(),
                                            BrevantGBoardArt::GLOW_HALO, haloColour));
    }
    for (std::size_t i = 0; i < cellPositions.size(); ++i) {
        eng::Entity* e = eng::Entity::Create(eng::Format("GlowCell{0}", i), glowEntity);
        eng::Image& image = AddDecor(*e, glm::vec2(cell * 1.08f), cellPositions[i] - cellPositions.front(),
                                     sprite, silhouetteColour);
        if (i == 0)
            glow.m_glow = &image;
        else
            glow.m_cellGlows.emplace_back(&image);
    }
    glowEntity->SetActive(false);
    return glow;
}

} // namespace

std::vector<ShapeTemplateDesc> BrevantGShapeTemplates::Defaults() {
    return {{0, {{0, 0}}}, {1, {{0, 0}, {0, 1}}}, {2, {{0, 0}, {1, 0}}}};
}

std::vector<ShapeTemplateDesc> BrevantGShapeTemplates::LoadFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        eng::Log::Warning(eng::Format("[ShapeTemplates] Cannot open {0}; using the built-in shapes", path));
        return Defaults();
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<ShapeTemplateFile> file = eng::FromJson<ShapeTemplateFile>(text.str());
    if (!file) {
        eng::Log::Warning(
            eng::Format("[ShapeTemplates] {0} is not a shape list; using the built-in shapes", path));
        return Defaults();
    }
    std::vector<ShapeTemplateDesc> out;
    for (const ShapeTemplateDesc& t : file->shapes) {
        const bool duplicate =
            std::any_of(out.begin(), out.end(), [&t](const auto& o) { return o.id == t.id; });
        if (t.cells.empty() || duplicate || HasRepeatedCell(t)) {
            eng::Log::Warning(eng::Format(
                "[ShapeTemplates] Dropping shape {0}: no cells, a repeated cell or a duplicate id", t.id));
            continue;
        }
        out.push_back(t);
    }
    if (out.empty()) {
        eng::Log::Warning(
            eng::Format("[ShapeTemplates] {0} holds no usable shape; using the built-in shapes", path));
        return Defaults();
    }
    return out;
}

const std::vector<ShapeTemplateDesc>& BrevantGShapeTemplates::All() {
    if (!s_loaded) {
        s_all = LoadFromFile(std::string(BASTION_CONTENT_DIR) + "/shapes.json");
        s_loaded = true;
    }
    return s_all;
}

const ShapeTemplateDesc* BrevantGShapeTemplates::Find(int id) {
    for (const ShapeTemplateDesc& t : All())
        if (t.id == id) return &t;
    return nullptr;
}

void BrevantGShapeTemplates::ResetCacheForTests() {
    s_all.clear();
    s_loaded = false;
}

BrevantGirdShape* BrevantGShapeTemplates::Build(const ShapeTemplateDesc& desc, ShapeInfoType kind,
                                                eng::Entity* parent) {
    eng::Entity* root = eng::Entity::Create(eng::Format("Shape{0}", desc.id), parent);
    return &BuildInto(desc, kind, *root);
}

BrevantGirdShape& BrevantGShapeTemplates::BuildInto(const ShapeTemplateDesc& desc, ShapeInfoType kind,
                                                    eng::Entity& rootEntity) {
    BrevantGBoardArt::RegisterBoardSprites();
    const auto cell = static_cast<float>(BrevantGBoardArt::CELL_PIXELS);
    eng::Entity* root = &rootEntity;
    AddRect(*root, glm::vec2(cell));
    auto& shape = root->AddComponent<BrevantGirdShape>();
    shape.m_id = desc.id;
    eng::Entity* holder = eng::Entity::Create("Holder", root);
    shape.m_holder = &AddRect(*holder, glm::vec2(cell));
    eng::Entity* scale = eng::Entity::Create("Scale", holder);
    shape.m_scaleHolder = &AddRect(*scale, glm::vec2(cell));
    eng::Entity* anim = eng::Entity::Create("Anim", scale);
    AddRect(*anim, glm::vec2(cell));
    anim->AddComponent<BrevantGShapeAnimHelper>();
    const std::string sprite = BrevantGBoardArt::ShapeSprite(kind, 0);
    eng::Image* firstImage = nullptr;
    for (std::size_t i = 0; i < desc.cells.size(); ++i) {
        eng::Entity* c = eng::Entity::Create(eng::Format("Cell{0}", i), anim);
        AddRect(*c, glm::vec2(cell));
        auto& image = c->AddComponent<eng::Image>();
        image.SetSprite(sprite);
        if (!firstImage) firstImage = &image;
        auto& gird = c->AddComponent<BrevantGird>();
        gird.m_row = desc.cells[i].row;
        gird.m_col = desc.cells[i].col;
    }
    eng::Entity* info = eng::Entity::Create("Info", anim);
    AddRect(*info, glm::vec2(cell));
    auto& card = info->AddComponent<BrevantShapeInfo>();
    card.m_shape = firstImage;
    // The card counts down on its own meter while the battle runs.
    auto& meter = info->AddComponent<BrevantShapeMeter>();
    meter.m_shape = firstImage;
    card.m_meterHelper = &meter;
    shape.OnValidate();

    // The layout is known now: the card's look sits on the anchor cell.
    std::vector<glm::vec2> cellPositions;
    for (const auto& ref : shape.m_orgGirds) {
        const auto* rect = ref ? ref->GetEntity().GetComponent<eng::RectTransform>() : nullptr;
        cellPositions.push_back(rect ? rect->AnchoredPosition() : glm::vec2(0.0f));
    }
    if (cellPositions.empty()) cellPositions.emplace_back(0.0f);
    const glm::vec2 anchorCell = cellPositions.front();
    card.m_glow = &BuildGlow(*anim, cellPositions, sprite);

    // The meter darkens what is left of the countdown and drains from the top; invisible until
    // the battle starts it.
    eng::Entity* meterNode = eng::Entity::Create("Meter", info);
    AddRect(*meterNode, glm::vec2(cell)).SetAnchoredPosition(anchorCell);
    auto& group = meterNode->AddComponent<eng::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    meter.m_canvasGroup = &group;
    eng::Entity* fillEntity = eng::Entity::Create("MeterFill", meterNode);
    eng::Image& fill =
        AddDecor(*fillEntity, glm::vec2(cell), glm::vec2(0.0f), sprite, glm::vec4(0.1f, 0.06f, 0.2f, 0.55f));
    fill.type = eng::Image::Filled;
    fill.fillMethod = eng::Image::Vertical;
    fill.fillOrigin = 0;
    fill.fillAmount = 1.0f;
    meter.m_shapeMeter = &fill;

    // The unit icon pops in again each time the card fires.
    eng::Entity* iconHolder = eng::Entity::Create("IconHolder", info);
    AddRect(*iconHolder, glm::vec2(cell * 0.7f)).SetAnchoredPosition(anchorCell);
    iconHolder->AddComponent<BrevantHScaleOnEnable>();
    eng::Entity* iconEntity = eng::Entity::Create("Icon", iconHolder);
    eng::Image& icon =
        AddDecor(*iconEntity, glm::vec2(cell * 0.7f), glm::vec2(0.0f), std::string(), glm::vec4(1.0f));
    icon.preserveAspect = true;
    card.m_icon = &icon;

    // The level badge straddles the anchor cell's top edge, above the icon.
    eng::Entity* badgeEntity = eng::Entity::Create("LevelBadge", info);
    eng::Image& badge = AddDecor(*badgeEntity,
                                 {static_cast<float>(BrevantGBoardArt::BADGE_WIDTH),
                                  static_cast<float>(BrevantGBoardArt::BADGE_HEIGHT)},
                                 anchorCell + glm::vec2(0.0f, cell * 0.5f - 8.0f), std::string(), glm::vec4(1.0f));
    badge.SetEnabled(false);
    auto& mark = badgeEntity->AddComponent<BrevantGShapeLevelMark>();
    mark.m_card = &card;
    mark.m_badge = &badge;
    card.UpdateGraphic();
    return shape;
}

const eng::Prefab& BrevantGShapeTemplates::GirdPrefab() {
    static const eng::Prefab prefab("Gird", [](eng::Entity& root) {
        BrevantGBoardArt::RegisterBoardSprites();
        const auto cell = static_cast<float>(BrevantGBoardArt::CELL_PIXELS);
        AddRect(root, glm::vec2(cell));
        auto& tile = root.AddComponent<eng::Image>();
        tile.SetSprite(BrevantGBoardArt::TILE);
        // Tiles only show where a shape may go; drops are judged by distance, not by hits.
        tile.raycastTarget = false;
        root.AddComponent<BrevantGird>().m_tileBG = &tile;
    });
    return prefab;
}

} // namespace Brevant
