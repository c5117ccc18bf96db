#pragma once
// The hero: an animated figure riding the player's castle. It gates the battle — the opponent
// spawns and the card countdowns wait until its start sequence has put it on the castle. It
// attacks when a card fires, walks to the opponent castle and plants the win flag when a wave is
// won, and drops from the castle and dies when one is lost.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class SkeletonAnimation;
class SpriteRenderer;
} // namespace eng

namespace Brevant {

class BrevantGCastle;
class BrevantGCastleFlag;
class BrevantGChestFlag;

class BrevantGPlayer : public eng::Component {
public:
    /// The hero's landing point, moved onto the castle's player marker.
    eng::Ref<eng::Entity> m_castleMarker;
    /// The node that jumps and rides (a child of the hero, sibling of the marker).
    eng::Ref<eng::Entity> m_body;
    /// The hero's skeleton on the body, when there is one.
    eng::Ref<eng::SkeletonAnimation> m_skel;
    /// A plain sprite look on the body for builds without the skeleton.
    eng::Ref<eng::SpriteRenderer> m_sprite;
    std::string m_idleAnim = "Idle";
    std::string m_walkAnim = "Walk";
    std::string m_dieAnim = "Death";
    std::string m_winAnim = "Win";
    /// One is chosen at random per attack.
    std::vector<std::string> m_attackAnims{"Attack"};
    /// Stands on the castle and the wave runs.
    bool m_isReady = false;
    eng::Ref<BrevantGCastle> m_playerCastle;
    eng::Ref<BrevantGCastle> m_oppCastle;
    eng::Ref<BrevantGCastleFlag> m_castleFlag;
    eng::Ref<BrevantGChestFlag> m_chestFlag;

    /// Seconds a one-shot animation lasts on the sprite look (the skeleton knows its own).
    static constexpr float kSpriteAnimDuration = 0.5f;

    /// Play starts: resets the castle's health when needed and runs the start sequence.
    void GameStart();
    /// Before the next wave: idle, not ready, both castles emptied without effects.
    void NextWave();
    /// Plays a random attack animation once.
    void Attack();
    bool IsReady() const { return m_isReady; }
    /// Sets the body animation on track 0.
    void PlayAnim(const std::string& name, bool loop);
    /// The animation playing on track 0 (empty before the first).
    const std::string& CurrentAnim() const { return m_currAnim; }
    bool CurrentAnimLoops() const { return m_currLoop; }
    /// World position of the body, where card effects play.
    glm::vec3 BodyPosition() const;

    /// After a won wave: jump down, walk to the opponent castle (collecting a chest on the way),
    /// win animation, win flag and stars.
    eng::Sequence OnGameWin(eng::Ref<eng::Entity> oppCastle);
    /// After a lost wave: the castle's units go, the hero drops and dies.
    eng::Sequence OnGameLose();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Sequence GameStartSequence();
    /// Waits for `seconds` of game time (frame time × game speed).
    static eng::Sequence WaitGameTime(float seconds);
    /// The arc jump of the body from where it is to a local target, in game time.
    eng::Sequence JumpBody(glm::vec3 target);
    void OnAnimComplete(const std::string& name, bool loop);
    /// The hero, the castles and the flags stand on one field (the hero's parent), which may be
    /// scaled: the battle's distances are counted in its units. A world x on the field and back.
    float FieldX(const glm::vec3& world) const;
    float WorldX(float fieldX) const;
    void SetAnimRate(float rate);
    float AnimRate() const;

    std::string m_currAnim;
    bool m_currLoop = false;
    // The sprite look's own track: time into a one-shot animation and its rate.
    float m_spriteAnimTime = 0.0f;
    float m_spriteAnimRate = 1.0f;
    int m_completeListener = -1;
};

} // namespace Brevant
