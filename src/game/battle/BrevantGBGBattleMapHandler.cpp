#include "game/battle/BrevantGBGBattleMapHandler.h"

#include "game/art/BrevantGBattleArt.h"
#include "game/battle/BrevantGParalaxBG.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {
namespace {

using Art = BrevantGBattleArt;

// Per layer, back to front: where its picture's bottom edge sits (world y), how much it stays
// with the camera (1 the sky, 0 the ground, fixed to the world), how far it rises while the
// board is up (the distant layers most, the ground the castles stand on not at all) and its
// draw order behind everything else.
struct LayerPlace {
    float bottomY;
    glm::vec2 paralax;
    int sortingOrder;
};
const LayerPlace kLayers[Art::MAX_LAYERS] = {
    {-2.0f, {1.0f, 0.75f}, -100},
    {-1.0f, {0.8f, 0.5f}, -99},
    {-1.2f, {0.5f, 0.25f}, -98},
    {-7.0f, {0.0f, 0.0f}, -97},
};

} // namespace

BrevantGBGBattleMapHandler* BrevantGBGBattleMapHandler::Create(eng::Entity* parent) {
    eng::Entity* root = eng::Entity::Create("BattleBackgrounds", parent);
    auto& handler = root->AddComponent<BrevantGBGBattleMapHandler>();
    for (int world = 0; world < Art::WORLD_COUNT; ++world) {
        eng::Entity* bg = eng::Entity::Create(std::string("BG_") + Art::WorldName(world), root);
        std::vector<std::pair<eng::Ref<eng::SpriteRenderer>, std::string>> pending;
        for (int layer = 0; layer < Art::MAX_LAYERS; ++layer) {
            const std::string sprite = Art::LayerSprite(world, layer);
            if (sprite.empty()) continue;
            const LayerPlace& place = kLayers[layer];
            eng::Entity* node = eng::Entity::Create(sprite.substr(sprite.rfind('/') + 1), bg);
            node->GetTransform().SetLocalPosition({0.0f, place.bottomY, 0.0f});
            eng::Entity* tile = eng::Entity::Create("Tile", node);
            auto& picture = tile->AddComponent<eng::SpriteRenderer>();
            picture.sortingOrder = place.sortingOrder;
            auto& paralax = node->AddComponent<BrevantGParalaxBG>();
            paralax.m_spriteRenderer = &picture;
            paralax.m_paralax = place.paralax;
            pending.emplace_back(&picture, sprite);
        }
        bg->SetActive(false);
        handler.m_bgs.emplace_back(bg);
        handler.m_pending.push_back(std::move(pending));
    }
    return &handler;
}

void BrevantGBGBattleMapHandler::ShowArt(int index) {
    if (index < 0 || index >= static_cast<int>(m_pending.size())) return;
    auto& pending = m_pending[static_cast<std::size_t>(index)];
    if (pending.empty()) return;
    Art::RegisterWorld(index);
    for (auto& [renderer, sprite] : pending)
        if (eng::SpriteRenderer* r = renderer.Get()) r->SetSprite(sprite);
    pending.clear();
}

void BrevantGBGBattleMapHandler::UpdateBGMap(BrevantGLevelManager* /*levelManager*/) {
    const int current = BrevantGPlayerAmountManager::CurrBattleIndex();
    for (int i = 0; i < static_cast<int>(m_bgs.size()); ++i) {
        eng::Entity* bg = m_bgs[static_cast<std::size_t>(i)].Get();
        if (!bg) continue;
        if (i == current) ShowArt(i); // pictures first, so the first frame shown has them
        bg->SetActive(i == current);
    }
}

int BrevantGBGBattleMapHandler::ActiveIndex() const {
    for (int i = 0; i < static_cast<int>(m_bgs.size()); ++i)
        if (const eng::Entity* bg = m_bgs[static_cast<std::size_t>(i)].Get(); bg && bg->ActiveSelf())
            return i;
    return -1;
}

} // namespace Brevant
