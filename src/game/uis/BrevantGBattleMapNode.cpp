/*
 * Draws one world as a card, working from its own copy of the catalog entry. SetUp changes the
 * world: it drops the old copy, restarts the pop and calls UpdateStatus, which looks up the new
 * entry and repaints. UpdateStatus may also be called alone to repaint the same world. It clears
 * the lock, tick and grey before setting them, so nothing carries over from the previous look.
 * Update turns the time since the last change into the card's scale.
 */
#include "game/uis/BrevantGBattleMapNode.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGMapArt.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

constexpr glm::vec2 kCardSize{380.0f, 400.0f};
constexpr glm::vec2 kPicturePos{0.0f, 34.0f};

} // namespace

void BrevantGBattleMapNode::SetUp(int mapIndex, const BrevantGGameplayResources* catalogs) {
    m_mapIndex = mapIndex;
    // UpdateStatus looks a world up only while there is no descriptor, so without this reset the
    // card would go on showing the old world under the new index.
    m_desc.reset();
    m_timeSinceChanged = 0.0f;
    UpdateStatus(catalogs);
    GetEntity().SetActive(m_desc.has_value());
}

void BrevantGBattleMapNode::UpdateStatus(const BrevantGGameplayResources* catalogs) {
    // A failed lookup is tried again at the next refresh, so a card set up before the catalogs
    // existed fills in once they are passed.
    if (!m_desc && catalogs)
        if (const BrevantGGameplayResources::BattleMapDesc* desc = catalogs->GetBattleMapDesc(m_mapIndex))
            m_desc = *desc;
    if (eng::Entity* lock = m_lockedIcon.Get()) lock->SetActive(false);
    if (eng::Entity* tick = m_tickIcon.Get()) tick->SetActive(false);
    SetGrey(false);
    if (!m_desc) {
        // Switched off, not left blank. The branch below switches the card on again once a
        // descriptor is found.
        GetEntity().SetActive(false);
        return;
    }
    // Indexes count from 0 and titles from 1: index 0 reads "World 1".
    if (eng::Text* world = m_worldTitleText.Get())
        world->text = eng::Format("World {0}", m_desc->m_mapIndex + 1);
    GetEntity().SetActive(true);
    if (eng::Image* icon = m_icon.Get()) icon->SetSprite(m_desc->m_icon);
    if (eng::Image* picture = m_picture.Get()) {
        // Each world's picture is registered when it is first needed, and has to be before
        // SetSprite asks for it by name.
        BrevantGMapArt::RegisterCardPicture(m_desc->m_mapIndex);
        picture->SetSprite(BrevantGMapArt::CardPicture(m_desc->m_mapIndex));
    }
    if (eng::Text* title = m_titleText.Get()) title->text = m_desc->GetTitle();
    // The lock wins over the tick: a locked world shows no tick, whatever IsFinished says.
    if (m_desc->IsLocked()) {
        SetGrey(true);
        if (eng::Entity* lock = m_lockedIcon.Get()) lock->SetActive(true);
    } else if (m_desc->IsFinished()) {
        if (eng::Entity* tick = m_tickIcon.Get()) tick->SetActive(true);
    }
}

const BrevantGGameplayResources::BattleMapDesc* BrevantGBattleMapNode::GetDesc() const {
    // Points into this node's own copy, which the next SetUp destroys, so callers must not keep it
    // across a change of world.
    return m_desc ? &*m_desc : nullptr;
}

void BrevantGBattleMapNode::SetGrey(bool grey) {
    for (eng::Image* image : {m_frame.Get(), m_icon.Get(), m_picture.Get()})
        if (image) image->grey = grey;
    for (const auto& ref : m_greyParts)
        if (eng::Image* image = ref.Get()) image->grey = grey;
}

void BrevantGBattleMapNode::Update() {
    // The timer runs on past 1; the clamp below then holds the card at rest.
    m_timeSinceChanged += eng::Time::DeltaTime() * POP_SPEED;
    const float s = MotionMath::SmoothStep(eng::Clamp01(m_timeSinceChanged));
    // Half a sine wave: s = 0 gives scale 1, s = 0.5 gives 1 + 0.2 * 1 = 1.2, and s = 1 comes back
    // to 1, so the pop ends without a jump.
    GetEntity().GetTransform().SetLocalScale(glm::vec3(1.0f + POP_SCALE * std::sin(MotionMath::PIf * s)));
}

BrevantGBattleMapNode& BrevantGBattleMapNode::Build(eng::Entity& parent, glm::vec2 pos) {
    BrevantGMapArt::RegisterAll();
    BrevantGMenuArt::RegisterAll();
    eng::Entity& card = BrevantGUiKit::Node(parent, "BattleMapNode", pos, kCardSize);
    eng::Image& frame =
        BrevantGUiKit::Picture(card, "Frame", BrevantGMapArt::CARD_FRAME, {0.0f, 0.0f}, kCardSize, true);
    const glm::vec2 pictureSize{BrevantGMapArt::CARD_PICTURE_WIDTH, BrevantGMapArt::CARD_PICTURE_HEIGHT};
    eng::Image& picture = BrevantGUiKit::Picture(card, "Picture", std::string(), kPicturePos, pictureSize);
    eng::Image& window =
        BrevantGUiKit::Picture(card, "Window", BrevantGMapArt::WINDOW, kPicturePos, pictureSize, true);
    // Only the border is drawn, so the picture of the same size stays visible through the middle.
    window.fillCenter = false;

    eng::Image& ribbon = BrevantGUiKit::Picture(card, "Ribbon", BrevantGMenuArt::RIBBON, {0.0f, 196.0f},
                                                {320.0f, 80.0f}, true);
    eng::Text& world =
        BrevantGUiKit::Label(ribbon.GetEntity(), "WorldTitle", {0.0f, 6.0f}, {200.0f, 44.0f}, 36);
    world.bold = true;

    eng::Image& medallion =
        BrevantGUiKit::Picture(card, "Medallion", BrevantGMapArt::MEDALLION, {0.0f, -86.0f}, {84.0f, 84.0f});
    eng::Image& icon =
        BrevantGUiKit::Picture(medallion.GetEntity(), "Icon", std::string(), {0.0f, 1.0f}, {56.0f, 56.0f});
    icon.preserveAspect = true;

    eng::Text& title = BrevantGUiKit::Label(card, "Title", {0.0f, -154.0f}, {340.0f, 36.0f}, 24,
                                            std::string(), BrevantGUiKit::INK);
    title.bold = true;
    // Long world titles shrink to fit the box, down to size 14.
    title.bestFit = true;
    title.bestFitMinSize = 14;

    eng::Image& tick =
        BrevantGUiKit::Picture(card, "Tick", BrevantGMapArt::TICK, {150.0f, 128.0f}, {76.0f, 76.0f});
    eng::Image& lock =
        BrevantGUiKit::Picture(card, "Lock", BrevantGMapArt::LOCK, {0.0f, 40.0f}, {96.0f, 112.0f});
    // Both marks start hidden; UpdateStatus shows at most one of them.
    tick.GetEntity().SetActive(false);
    lock.GetEntity().SetActive(false);

    auto& node = card.AddComponent<BrevantGBattleMapNode>();
    node.m_frame = &frame;
    node.m_icon = &icon;
    node.m_picture = &picture;
    // The frame, icon and picture are missing here because SetGrey handles those three through
    // their own refs.
    node.m_greyParts = {&window, &ribbon, &medallion};
    node.m_titleText = &title;
    node.m_worldTitleText = &world;
    node.m_selectedFrameSprite = BrevantGMapArt::CARD_FRAME;
    node.m_tickIcon = &tick.GetEntity();
    node.m_lockedIcon = &lock.GetEntity();
    return node;
}

} // namespace Brevant
