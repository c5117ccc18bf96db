#pragma once
// The world card of the Battle tab: shows the world being viewed with its number, picture,
// emblem and title, greyed with a lock while it is not unlocked, ticked once it was cleared.
// Every change of world pops the card once.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/BrevantGGameplayResources.h"

namespace eng {
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGBattleMapNode : public eng::Component {
public:
    /// Growth of the card at the top of its pop.
    static constexpr float POP_SCALE = 0.2f;
    /// The pop lasts 1 / POP_SPEED seconds.
    static constexpr float POP_SPEED = 3.0f;

    /// The viewed battle index; -1 until the tab first refreshes.
    int m_mapIndex = -1;
    eng::Ref<eng::Image> m_frame;
    /// The world's emblem (the catalog's icon).
    eng::Ref<eng::Image> m_icon;
    /// The world's landscape.
    eng::Ref<eng::Image> m_picture;
    /// Further parts of the card that turn grey with it.
    std::vector<eng::Ref<eng::Image>> m_greyParts;
    eng::Ref<eng::Text> m_titleText;
    eng::Ref<eng::Text> m_worldTitleText;
    /// Frame image of a selected look (authored; no rule switches to it).
    std::string m_selectedFrameSprite;
    eng::Ref<eng::Entity> m_lockedIcon;
    eng::Ref<eng::Entity> m_tickIcon;
    /// Drives the pop; 1 means at rest.
    float m_timeSinceChanged = 1.0f;

    /// Views `mapIndex`: forgets the descriptor, starts the pop, refreshes, and stays active
    /// exactly when the catalog has that world.
    void SetUp(int mapIndex, const BrevantGGameplayResources* catalogs);
    /// Shows the viewed world (looking its descriptor up when needed); switches itself off
    /// when there is none.
    void UpdateStatus(const BrevantGGameplayResources* catalogs);
    /// The viewed world's descriptor, or null before it was found.
    const BrevantGGameplayResources::BattleMapDesc* GetDesc() const;

    /// The card under `parent` at `pos` with its whole look.
    static BrevantGBattleMapNode& Build(eng::Entity& parent, glm::vec2 pos);

protected:
    void Update() override;

private:
    /// A copy: the catalog may replace its arrays.
    std::optional<BrevantGGameplayResources::BattleMapDesc> m_desc;
    void SetGrey(bool grey);
};

} // namespace Brevant
