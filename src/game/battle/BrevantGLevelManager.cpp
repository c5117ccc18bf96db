/*
 * Runs a battle scene from the home screen through the board and the fight to its ending. Entering
 * a state through SetGameState starts that state's work; Update then feeds opponents in on a timer
 * until the wave's count is used up. Cards and purchases spawn units through the player's castle,
 * and deaths report back here, where the last opponent or a fallen castle closes the fight.
 * Closing sequences wait for coins, animations and menus, then either continue in the same scene
 * or reload it. Board, HUD and menus are reached through optional callbacks in m_links, so each is
 * tested before it is called.
 */
#include "game/battle/BrevantGLevelManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantG2EffectGroup.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGBGBattleMapHandler.h"
#include "game/battle/BrevantGCameraHelper.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGCoinReward.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGPlayer.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/battle/EnemyCardHelper.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "taptic/Taptic.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

// ---- Creation and lifecycle ---------------------------------------------------------------

void BrevantGLevelManager::Awake() {
    if (BrevantGLevelManager* other = s_instance.Get(); other && other != this) {
        eng::Log::Warning("[LevelManager] A second level manager destroys itself");
        // Start and Update test this flag, so a duplicate does nothing even if they still run
        // after the destroy request. It also never subscribes to castle spawns, because SetUp is
        // skipped.
        m_duplicate = true;
        eng::Destroy(&GetEntity());
        return;
    }
    s_instance = this;
    SetUp();
}

void BrevantGLevelManager::SetUp() {
    editorGameSpeed = 0.0f;
    Progress::CollectedCoins = 0;

    // The event is static and the handler captures this, so the returned id must be kept:
    // OnDestroy uses it to unsubscribe, otherwise a later spawn would call into a destroyed
    // manager.
    m_spawnSubscription =
        BrevantGCastle::OnEnemySpawn.Subscribe([this](BrevantGEnemy* unit) { OnCastleSpawnedEnemy(unit); });

    // Each castle needs the other as its opponent, so neither is linked when one is missing. The
    // rest of the code tests each castle pointer before use and carries on without it.
    if (m_playerCastle && m_oppCastle) {
        m_playerCastle->SetOppCastle(m_oppCastle.Get());
        m_oppCastle->SetOppCastle(m_playerCastle.Get());
    } else {
        eng::Log::Warning("[LevelManager] The battle scene lacks a castle");
    }

    if (m_links.boardSetUp) m_links.boardSetUp(BOARD_ROW_LENGTH, BOARD_COLUMN_LENGTH);
    m_oppEnemyList.clear();

    Notify(BrevantGBattleSignal::HudHideMissionBar);
    Notify(BrevantGBattleSignal::HudSetUpWaveMeter);
    if (m_bgHandler) m_bgHandler->UpdateBGMap(this);
}

void BrevantGLevelManager::Start() {
    if (m_duplicate) return;
    Notify(BrevantGBattleSignal::HudDisable);
    Notify(BrevantGBattleSignal::HomeDisable);
    // SetGameState ignores an unchanged value, so the Home branch runs here provided the status
    // did not start out as Home.
    SetGameState(GameStatus::Home);
    Notify(BrevantGBattleSignal::RequestAds);
}

void BrevantGLevelManager::OnDestroy() {
    if (m_spawnSubscription >= 0) {
        BrevantGCastle::OnEnemySpawn.Unsubscribe(m_spawnSubscription);
        m_spawnSubscription = -1;
    }
    // A duplicate that is being destroyed must not clear the pointer to the manager that is still
    // running.
    if (s_instance.Get() == this) s_instance.Reset();
}

// These values are static and outlive a single manager. continueAfterCastleWin depends on that,
// since it is set before the scene reloads and read by the next manager, which is why OnDestroy
// leaves it alone.
const eng::StaticReset BrevantGLevelManager::s_reset("BrevantGLevelManager", [] {
    s_instance.Reset();
    gameSpeedPaused = false;
    editorGameSpeed = 0.0f;
    continueAfterCastleWin = false;
});

// ---- State --------------------------------------------------------------------------------

void BrevantGLevelManager::SetGameState(GameStatus value) {
    // Setting the current state again must not repeat its entry work, for example drawing a new
    // opponent count in the middle of a fight.
    if (value == m_gameStatus) return;
    m_gameStatus = value;
    switch (value) {
    case GameStatus::Home:
        Notify(BrevantGBattleSignal::HomeEnable);
        Notify(BrevantGBattleSignal::HudDisable);
        // A first launch skips the home screen and goes straight to the board; so does the
        // scene that follows a castle broken in the middle of a battle.
        if (!Progress::IsTUTShown() || std::exchange(continueAfterCastleWin, false)) {
            // Does by hand what SetGameState(Board) would do. The || above stops at its first true
            // operand, so continueAfterCastleWin is consumed only when the tutorial has already
            // been shown.
            m_gameStatus = GameStatus::Board;
            OnGameBoardStart();
        }
        break;
    case GameStatus::Board: OnGameBoardStart(); break;
    case GameStatus::Play: OnGameStart(); break;
    // EndBattle has no entry work here; EndGame and OnCastleDeath start their own closing
    // sequences after setting it.
    default: break;
    }
}

bool BrevantGLevelManager::IsReadyToPlay() const { return IsPlaying() && m_player && m_player->IsReady(); }

// Reached from the Home shortcut as well as from a change to Board. NextWave returns to the board
// without passing through here, so work added here does not run between waves of one scene.
void BrevantGLevelManager::OnGameBoardStart() {
    if (m_bgHandler) m_bgHandler->UpdateBGMap(this);
    Notify(BrevantGBattleSignal::HomeDisable);
    Notify(BrevantGBattleSignal::HudOnGameBoardStart);
    if (m_links.boardOnGameBoardStart) m_links.boardOnGameBoardStart();
    Notify(BrevantGBattleSignal::OverlayOnGameBoardStart);
    // The first-play tutorial walks the player through the board, so it starts with the board.
    if (!Progress::IsTUTShown() && m_links.tutorial) StartSequence(m_links.tutorial());
    if (m_playerCastle) m_playerCastle->OnBattleWin();
    if (m_oppCastle) m_oppCastle->OnBattleWin();
}

void BrevantGLevelManager::OnGameStart() {
    if (m_links.boardGameStart) m_links.boardGameStart();
    if (m_player) m_player->GameStart();

    const int n = OppEnemyCount(Progress::CurrBattleIndex(), Progress::WaveIndex(),
                                Progress::GetSkillLvl(Skill::Board));
    // The first counter falls with each spawn attempt. The second stays fixed for the wave and
    // serves as the divisor of GetWavePercentage and as the base for timing the boss.
    m_oppEnemySpawnNumber = n;
    m_oppEnemySpawnNumberOrg = n;

    Notify(BrevantGBattleSignal::HomeDisable);
    Notify(BrevantGBattleSignal::HudOnGameStart);

    // Delay before the first opponent, shorter as difficulty rises: a factor of 0.3575 gives 5 -
    // 0.536, about 4.46 seconds at game speed 1.
    m_testSpawnTime = 5.0f - 1.5f * GetDiffFactor();
    Notify(BrevantGBattleSignal::RequestAds);

    if (m_playerCastle) m_playerCastle->OnBattleWin();
    if (m_oppCastle) m_oppCastle->OnBattleWin();

    m_bossCount = 0;
    if (Progress::IsChestWaveIndex()) {
        // Two of the counted units make room for the boss; the wave meter still counts them.
        m_bossCount = 1;
        // Only the remaining count drops, so the gap to the original starts at 2. With 10 counted
        // units, 8 remain to spawn, boss included; after one ordinary opponent the gap is 3 and
        // SpawnOpponent sends the boss second.
        m_oppEnemySpawnNumber -= 2;
    }
    eng::Log::Info(eng::Format("Enemy {0}", m_oppEnemySpawnNumber));
}

// ---- Speed and difficulty -----------------------------------------------------------------

float BrevantGLevelManager::GameSpeed() {
    const BrevantGLevelManager* lm = I();
    // Zero stops whatever is scaled by this value, including the spawn timer in Update. The pause
    // wins over both the fast mode and editorGameSpeed, which is an offset added to the chosen
    // speed.
    if (!lm || gameSpeedPaused) return 0.0f;
    const bool fast = lm->m_links.speedUpRunning && lm->m_links.speedUpRunning();
    return editorGameSpeed + (fast ? GAME_SPEED_FAST : GAME_SPEED_NORMAL);
}

float BrevantGLevelManager::DiffFactor(int battleIndex, int waveIndex, int boardSkillLvl) {
    const float b = static_cast<float>(battleIndex);
    const float w = static_cast<float>(waveIndex);
    const float k = static_cast<float>(boardSkillLvl);
    // The battle term grows without limit, while the wave and board skill terms stop growing at
    // 10. Battle 2, wave 5, skill level 4 gives 0.23 + (0.05 + 0.0375) + 0.04 = 0.3575.
    return 0.115f * b + (0.05f + 0.075f * eng::Clamp01(w / 10.0f)) + 0.1f * eng::Clamp01(k / 10.0f);
}

float BrevantGLevelManager::GetDiffFactor() const {
    return DiffFactor(Progress::CurrBattleIndex(), Progress::WaveIndex(),
                      Progress::GetSkillLvl(Skill::Board));
}

int BrevantGLevelManager::OppEnemyCount(int battleIndex, int waveIndex, int boardSkillLvl) {
    // The very first wave is a gentle two, whatever the skills.
    if (battleIndex == 0 && waveIndex == 0) return 2;
    // With the factor 0.3575 the product is 8.9375, which rounds to 9 and makes 11 opponents.
    return eng::RoundToInt(DiffFactor(battleIndex, waveIndex, boardSkillLvl) * 25.0f) + 2;
}

float BrevantGLevelManager::GetWavePercentage() const {
    // Before the first fight the original count may be 0, and this guard prevents a division by
    // zero.
    if (m_oppEnemySpawnNumberOrg <= 0) return 0.0f;
    // Units still to spawn and units still listed both count as unfinished. With 10 originally, 3
    // to spawn and 2 on the field, x is 0.5 and the meter reads 0.5.
    const float x = static_cast<float>(m_oppEnemySpawnNumber + static_cast<int>(m_oppEnemyList.size())) /
                    static_cast<float>(m_oppEnemySpawnNumberOrg);
    return 1.0f - eng::Clamp01(x);
}

float BrevantGLevelManager::GetBonusPercentage() const {
    // A full board adds a fraction of 0.05, which ExcuteCard passes to the amounts of shield and
    // health cards. Without the callback there is no bonus.
    return (m_links.boardAllGridsFilled && m_links.boardAllGridsFilled()) ? 0.05f : 0.0f;
}

// ---- Pointer and coin marker --------------------------------------------------------------

glm::vec3 BrevantGLevelManager::GetMouseWP() {
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return glm::vec3(0.0f);
    const glm::vec2 p = eng::Input::PointerPosition();
    // Distance from the camera to the plane z = 0, where the battle is played: a camera at z = -10
    // gives 10. This relies on the camera looking along positive z.
    const float depth = -cam->GetTransform().Position().z;
    glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(p, depth));
    world.z = 0.0f;
    return world;
}

void BrevantGLevelManager::UpdateCoinMarkerPos(const glm::vec2& screenPos) {
    const eng::Camera* cam = eng::Camera::Main();
    eng::Entity* holder = m_coinRewardHolder.Get();
    if (!cam || !holder) return;
    const float z = holder->GetTransform().Position().z;
    // Here the target plane is the holder's own z, not 0: a holder at z 2 seen from a camera at z
    // -10 gives a depth of 12. Its z is then written back so that the holder moves only within its
    // plane.
    const float depth = z - cam->GetTransform().Position().z;
    glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(screenPos, depth));
    world.z = z;
    holder->GetTransform().SetPosition(world);
}

// ---- Skills -------------------------------------------------------------------------------

std::uint32_t BrevantGLevelManager::SkillBit(Skill s) { return BattleSkillBit(s); }

void BrevantGLevelManager::AddSkill(Skill s) {
    // Skills are kept as bits, so adding one twice changes nothing. They last until
    // ClearSkillFlag, which NextWave calls, and affect units spawned by cards after they were
    // added.
    m_skillFlag |= SkillBit(s);
    if (m_links.boardUpdateSkillText) m_links.boardUpdateSkillText();
}

bool BrevantGLevelManager::IsSkillActivated(Skill s) const {
    const std::uint32_t bit = SkillBit(s);
    // A skill that maps to no bit reads as inactive.
    return bit != 0 && (m_skillFlag & bit) != 0;
}

void BrevantGLevelManager::ClearSkillFlag() {
    m_skillFlag = 0;
    if (m_links.boardUpdateSkillText) m_links.boardUpdateSkillText();
}

// ---- Per frame ----------------------------------------------------------------------------

void BrevantGLevelManager::Update() {
    if (m_duplicate) return;
    if (!IsPlaying()) {
        // A pause must not carry over from one fight into the next, so the flag is cleared on each
        // frame outside play.
        gameSpeedPaused = false;
        return;
    }
    if (m_player && m_player->IsReady()) {
        // Scaled by GameSpeed, so the countdown halts during a pause and runs quicker in fast
        // mode. It also waits until the hero is ready.
        m_testSpawnTime -= eng::Time::DeltaTime() * GameSpeed();
        if (m_testSpawnTime <= 0.0f && m_oppEnemySpawnNumber > 0) {
            // For a draw from 0 to 1 the next gap lies between 2.5 and 4 - 0.5 * factor seconds;
            // with a factor of 0.3575 that is 2.5 to about 3.82.
            m_testSpawnTime = eng::Random::Value() * (1.5f - 0.5f * GetDiffFactor()) + 2.5f;
            SpawnOpponent();
        }
    }
    if (m_playerCastle) m_playerCastle->CheckTarget();
    if (m_oppCastle) m_oppCastle->CheckTarget();

    // The tutorial owns the pause flag while it runs.
    if (m_isTUTShowing) return;
    // Recomputed on each playing frame, so a value written elsewhere lasts only until the next
    // Update unless the tutorial is showing.
    gameSpeedPaused = (m_links.waitingForVideo && m_links.waitingForVideo()) ||
                      MenuEnabled(BrevantGBattleMenu::Pause) || MenuEnabled(BrevantGBattleMenu::CardInfo);
}

void BrevantGLevelManager::SpawnOpponent() {
    const BrevantGGameplayResources* res = m_gameplayResources.Get();
    const eng::Prefab* unitTemplate = nullptr;
    if (res) {
        // The difference is the number of units already taken off the original count, including
        // the two removed for a chest wave. m_bossCount is lowered before the draw, so a missing
        // boss template is not retried.
        if (m_bossCount > 0 && m_oppEnemySpawnNumberOrg - m_oppEnemySpawnNumber >= 3) {
            m_bossCount -= 1;
            unitTemplate = res->GetRandomOppBoss();
        } else {
            // The argument caps m_diff of the eligible opponents: a factor of 0.3575 admits those
            // up to 0.715.
            unitTemplate = res->GetRandomOppEnemy(2.0f * GetDiffFactor());
        }
    }
    BrevantGEnemy* unit = nullptr;
    if (unitTemplate && m_oppCastle) unit = m_oppCastle->SpawnEnemy(unitTemplate);
    if (unit)
        m_oppEnemyList.emplace_back(unit);
    else
        eng::Log::Warning("[LevelManager] No opponent could be spawned");
    // Counted even when nothing came out, so a broken catalog cannot stall the wave.
    m_oppEnemySpawnNumber -= 1;
}

// ---- Cards and spawns ---------------------------------------------------------------------

void BrevantGLevelManager::ExcuteCard(BrevantShapeInfo* info) {
    if (!info) {
        eng::Log::Warning("[LevelManager] ExcuteCard without a card");
        return;
    }
    BrevantGPlayer* hero = m_player.Get();
    BrevantGCastle* castle = m_playerCastle.Get();
    BrevantG2EffectHandler* fx = m_effectHandler.Get();
    // The hero's attack plays for each card, before its kind is looked at and whether or not its
    // effect succeeds.
    if (hero) hero->Attack();
    const glm::vec3 heroPos = hero ? hero->BodyPosition() : glm::vec3(0.0f);
    const ShapeInfoData& card = info->m_info;

    switch (card.m_type) {
    case ShapeInfoType::Shield:
        if (fx) fx->PlaySpawnShieldEffect(heroPos);
        if (castle) castle->m_shieldDesc.AddAmount(card.GetAmount(-1, GetBonusPercentage()));
        break;
    case ShapeInfoType::Health:
        if (fx) fx->PlaySpawnHealthEffect(heroPos);
        if (castle) castle->m_healthDesc.ExcuateCard(card.GetAmount(-1, GetBonusPercentage()));
        break;
    case ShapeInfoType::Enemy: {
        const BrevantGGameplayResources* res = m_gameplayResources.Get();
        const eng::Prefab* unitTemplate = res ? res->GetEnemyByID(card.m_id, card.m_lvlID) : nullptr;
        if (!unitTemplate) {
            eng::Log::Warning(
                eng::Format("[LevelManager] No unit for card {0} level {1}", card.m_id, card.m_lvlID));
            // Leaves the switch but not the method, so OnSpawned below still runs for a card whose
            // unit could not be found. The same holds for the break after a failed spawn.
            break;
        }
        BrevantGEnemy* unit = castle ? castle->SpawnEnemy(unitTemplate) : nullptr;
        if (!unit || !unit->IsPlayer()) break;
        // Upgrades come first, then the wave's skills, and UpdateAmounts last, once all of them
        // have been applied. Keep that order when adding another modifier.
        EnemyCardHelper::ApplyTo(*unit);
        if (m_skillFlag & SkillBit(Skill::Attack)) {
            // The effect is optional decoration; the unit gets the skill below even without an
            // effect handler or effect group.
            if (fx && fx->m_eSkillAttackEffect) {
                if (auto* e = fx->m_eSkillAttackEffect->GetEffectInstance(&unit->GetEntity())) e->Play();
            }
            unit->ActivateAttack();
        }
        if (m_skillFlag & SkillBit(Skill::Shield)) {
            if (fx && fx->m_eSkillShieldEffect) {
                if (auto* e = fx->m_eSkillShieldEffect->GetEffectInstance(&unit->GetEntity())) e->Play();
            }
            unit->ActivateShield();
        }
        unit->UpdateAmounts();
        BrevantGMissionHandler::AddAmount(MissionType::SpawnEnemy, 1);
        if (fx) fx->PlaySpawnEnemyEffect(heroPos);
        break;
    }
    default: eng::Log::Warning("[LevelManager] A card of no known kind fired"); break;
    }

    // Reached for each non-null card, whatever happened in the switch, so the card is told exactly
    // once that it was used.
    info->OnSpawned();
    Taptic::Medium();
    // Shield and health cards change the castle's values directly, so its bar is refreshed here.
    if (castle && castle->m_healthBar) castle->m_healthBar->UpdateAmount();
}

void BrevantGLevelManager::OnSpawnCardClicked(const eng::Prefab* unitTemplate) {
    BrevantGCastle* castle = m_playerCastle.Get();
    if (!castle || !unitTemplate) {
        eng::Log::Warning("[LevelManager] Nothing to spawn for the bought unit");
        return;
    }
    // Bought units get the card upgrades and count for the mission, but not the Attack and Shield
    // skills that ExcuteCard applies.
    if (BrevantGEnemy* unit = castle->SpawnEnemy(unitTemplate); unit && unit->IsPlayer()) {
        EnemyCardHelper::ApplyTo(*unit);
        unit->UpdateAmounts();
        BrevantGMissionHandler::AddAmount(MissionType::SpawnEnemy, 1);
    }
    Taptic::Medium();
}

void BrevantGLevelManager::OnCastleSpawnedEnemy(BrevantGEnemy* unit) {
    if (!unit) return;
    // The event reports spawns of both castles, so the unit's side picks the holder. Without a
    // holder the unit keeps the parent it was spawned with.
    eng::Entity* holder = unit->IsPlayer() ? m_playerEnemyHolder.Get() : m_oppEnemyHolder.Get();
    if (holder) unit->GetEntity().SetParent(holder, true);
}

// ---- Coins --------------------------------------------------------------------------------

void BrevantGLevelManager::AddCoins(const glm::vec3& position, int coins) {
    const eng::Prefab* coinTemplate =
        m_coinRewardTemplate ? m_coinRewardTemplate : BrevantGCoinReward::Template();
    eng::Entity* holder = m_coinRewardHolder.Get();
    if (!coinTemplate || !holder) {
        eng::Log::Warning("[LevelManager] No coin pickup or holder; coins dropped");
        return;
    }
    // Parenting to the holder matters beyond tidiness: both closing sequences wait until the
    // holder has no children, so a pickup that never leaves it would hold up the ending.
    eng::Entity* e = coinTemplate->Instantiate(holder);
    BrevantGCoinReward* coin = e ? e->GetComponent<BrevantGCoinReward>() : nullptr;
    if (!coin) {
        eng::Log::Warning("[LevelManager] The coin template has no pickup");
        if (e) eng::Destroy(e);
        return;
    }
    // Small amounts get a smaller pickup: 4 coins show at 0.8, 5 at full size.
    const float scale = coins < 5 ? 0.8f : 1.0f;
    coin->Spawn(position, coins, glm::vec3(scale));
}

void BrevantGLevelManager::OnCastleDamage(BrevantGCastle* castle) {
    if (!castle || castle != m_oppCastle.Get()) return;
    // Limits how often hits on the opposing castle pay out. While the value is above zero a hit
    // gives nothing; a paying hit sets it to 3 and drops one coin. Damage to the player's castle
    // pays nothing.
    if (castle->m_damageForCoin > 0.0f) return;
    castle->m_damageForCoin = 3.0f;
    AddCoins(castle->GetChestTM()->GetTransform().Position(), 1);
}

// ---- Deaths and endings -------------------------------------------------------------------

void BrevantGLevelManager::RemoveFromOppList(const BrevantGEnemy* unit) {
    // References whose unit no longer exists are dropped along with the given one; left in place,
    // they would keep the list from becoming empty and the wave from being won.
    m_oppEnemyList.erase(std::remove_if(m_oppEnemyList.begin(), m_oppEnemyList.end(),
                                        [unit](const eng::Ref<BrevantGEnemy>& ref) {
                                            const BrevantGEnemy* e = ref.Get();
                                            return !e || e == unit;
                                        }),
                         m_oppEnemyList.end());
}

// Stricter than the list's size, since it skips destroyed and dying units. It feeds the snapshot,
// while the win test relies on the list being empty.
int BrevantGLevelManager::OppAlive() const {
    int n = 0;
    for (const auto& ref : m_oppEnemyList)
        if (const BrevantGEnemy* e = ref.Get(); e && !e->IsDeath()) ++n;
    return n;
}

void BrevantGLevelManager::OnEnemyDeath(BrevantGEnemy* unit) {
    if (!unit || unit->IsPlayer()) return;
    // Must precede the win test below, which needs the list without this unit.
    RemoveFromOppList(unit);
    BrevantGMissionHandler::AddAmount(MissionType::KillEnemy, 1);
    // The pickup has to exist before EndGame starts its sequence, which first waits for the coin
    // holder to empty; created later, it could be missed by that wait.
    AddCoins(unit->GetChestTM()->GetTransform().Position(), BASE_COINS);
    // A kill that lands after the wave already ended (a projectile in flight) ends nothing more.
    if (IsPlaying() && m_oppEnemySpawnNumber <= 0 && m_oppEnemyList.empty()) EndGame(true);
    if (m_links.setWavePercentage) m_links.setWavePercentage(GetWavePercentage());
}

void BrevantGLevelManager::EndGame(bool isWin) {
    // Accepts one ending per fight. A second would advance or reset the stored wave again and
    // start another closing sequence.
    if (IsBattleEnd()) {
        eng::Log::Warning("[LevelManager] The wave has already ended");
        return;
    }
    SetGameState(GameStatus::EndBattle);
    if (m_links.hideMenu) {
        m_links.hideMenu(BrevantGBattleMenu::CardInfo);
        m_links.hideMenu(BrevantGBattleMenu::Pause);
    }
    if (isWin) {
        BrevantGMissionHandler::AddAmount(MissionType::PassWave, 1);
        // Moves the stored wave before the sequence starts, because OnEndGame reads WaveIndex to
        // tell a finished battle, where it is 0, from a finished wave.
        Progress::NextWave();
        if (m_playerCastle) m_playerCastle->OnBattleWin();
        Notify(BrevantGBattleSignal::HudOnWaveWin);
        if (m_links.boardUpdateBoardShapes) m_links.boardUpdateBoardShapes();
    } else {
        if (m_oppCastle) m_oppCastle->OnBattleWin();
        Progress::ResetWave();
    }
    StartSequence(OnEndGame(isWin));
}

void BrevantGLevelManager::OnCastleDeath(BrevantGCastle* castle) {
    if (!castle) return;
    if (IsBattleEnd()) {
        eng::Log::Warning("[LevelManager] A castle fell after the wave had ended");
        return;
    }
    if (m_links.hideMenu) {
        m_links.hideMenu(BrevantGBattleMenu::CardInfo);
        m_links.hideMenu(BrevantGBattleMenu::Pause);
    }
    Notify(BrevantGBattleSignal::RequestAds);
    // Set before the winner and the sequence are handled, so that a further death reported
    // meanwhile is turned away by the IsBattleEnd test.
    SetGameState(GameStatus::EndBattle);
    if (m_cameraHelper) m_cameraHelper->Shake();
    Taptic::Vibrate();

    const bool playerLost = castle == m_playerCastle.Get();
    BrevantGCastle* winner = playerLost ? m_oppCastle.Get() : m_playerCastle.Get();
    if (winner) winner->OnBattleWin();
    StartSequence(OnBattleFinished(castle));
    if (playerLost) {
        Progress::ResetWave();
    } else {
        Progress::NextWave();
        // A wave index of 0 after NextWave means the battle is complete, and the reloaded scene
        // opens on the home screen. Otherwise the flag makes the next manager's Home state go
        // straight to the board.
        continueAfterCastleWin = Progress::WaveIndex() != 0;
    }
}

void BrevantGLevelManager::NextWave() {
    ClearSkillFlag();
    if (m_winEffect) m_winEffect->Stop(false);
    HideAllMenus();
    // Assigned directly, so OnGameBoardStart does not run; this method sends its own board, hero
    // and HUD calls for the change of wave.
    m_gameStatus = GameStatus::Board;
    // One entry is erased per pass whether or not its unit still exists, so the loop ends even
    // with stale references.
    while (!m_oppEnemyList.empty()) {
        if (BrevantGEnemy* unit = m_oppEnemyList.front().Get()) eng::Destroy(&unit->GetEntity());
        m_oppEnemyList.erase(m_oppEnemyList.begin());
    }
    if (m_links.boardNextWave) m_links.boardNextWave();
    if (m_player) m_player->NextWave();
    Notify(BrevantGBattleSignal::HudNextWave);
    Notify(BrevantGBattleSignal::OverlayActivate);
    if (m_links.overlayShow) m_links.overlayShow(true);
}

// ---- Closing sequences --------------------------------------------------------------------

eng::Sequence BrevantGLevelManager::OnBattleFinished(eng::Ref<BrevantGCastle> castle) {
    eng::Ref<eng::Entity> holder = m_coinRewardHolder;
    // Lets the player's coins finish before anything else happens. A missing or destroyed holder
    // ends the wait at once.
    co_await eng::WaitUntil([holder] { return !holder || holder->ChildCount() == 0; });
    // Holds the ending until the fallen castle is deactivated or destroyed.
    co_await eng::WaitWhile([castle] {
        const BrevantGCastle* c = castle.Get();
        return c && c->GetEntity().ActiveInHierarchy();
    });

    const bool playerLost = castle == m_playerCastle;
    if (BrevantGPlayer* hero = m_player.Get()) {
        if (playerLost) {
            co_await hero->StartSequence(hero->OnGameLose());
        } else {
            eng::Ref<eng::Entity> oppNode;
            if (m_oppCastle) oppNode = &m_oppCastle->GetEntity();
            co_await hero->StartSequence(hero->OnGameWin(oppNode));
            if (m_winEffect) m_winEffect->Play();
        }
    }
    co_await eng::Seconds(1.0f);

    const BrevantGBattleMenu menu =
        playerLost ? BrevantGBattleMenu::EndBattleLose : BrevantGBattleMenu::EndBattle;
    if (m_links.showMenu) m_links.showMenu(menu);
    // The sequence resumes when the menu closes; the next wait lets the HUD finish collecting
    // before an interstitial is asked for.
    co_await eng::WaitWhile([this, menu] { return MenuEnabled(menu); });
    co_await eng::WaitWhile([this] { return HudCollecting(); });

    if (AskEndGameInterstitial())
        co_await eng::WaitWhile([this] { return MenuEnabled(BrevantGBattleMenu::Notice); });

    // Lets the current frame finish before the menus go and the scene this sequence belongs to is
    // reloaded.
    co_await eng::EndOfFrame();
    HideAllMenus();
    ReloadBattleScene();
}

eng::Sequence BrevantGLevelManager::OnEndGame(bool isWin) {
    eng::Ref<eng::Entity> holder = m_coinRewardHolder;
    co_await eng::WaitUntil([holder] { return !holder || holder->ChildCount() == 0; });

    if (isWin) {
        if (BrevantGPlayer* hero = m_player.Get()) {
            eng::Ref<eng::Entity> oppNode;
            if (m_oppCastle) oppNode = &m_oppCastle->GetEntity();
            co_await hero->StartSequence(hero->OnGameWin(oppNode));
        }
        if (m_winEffect) m_winEffect->Play();
    }
    co_await eng::Seconds(0.25f);
    co_await eng::WaitWhile([this] { return HudCollecting(); });

    // The progress store has already moved on: wave 0 after a win means the battle was finished.
    const bool battleWon = isWin && Progress::WaveIndex() == 0;
    // Three endings split here: a completed battle shows the final rewards, a won wave shows
    // EndWave, and a loss shows EndBattleLose.
    if (battleWon) {
        Notify(BrevantGBattleSignal::OverlayDeactivate);
        if (m_links.overlayShow) m_links.overlayShow(false);
        if (m_links.showMenu) m_links.showMenu(BrevantGBattleMenu::EndBattleWin);
        co_await eng::Seconds(1.25f);
        std::vector<int> rewards(m_finalRewards.size(), 0);
        for (std::size_t i = 0; i < m_finalRewards.size(); ++i) {
            const int perWave = i < m_finishWaveRewards.size() ? m_finishWaveRewards[i] : 0;
            // Sums per currency index: a final reward of 100 with 10 per wave gives 100 + 9 * 10 =
            // 190. Indexes missing from m_finishWaveRewards add 0, and entries beyond
            // m_finalRewards are ignored.
            rewards[i] = m_finalRewards[i] + 9 * perWave;
        }
        if (m_links.showReward) m_links.showReward(rewards, true);
        co_await eng::WaitWhile([this] { return MenuEnabled(BrevantGBattleMenu::Reward); });
        if (m_links.hideMenu) m_links.hideMenu(BrevantGBattleMenu::EndBattleWin);
    } else {
        const BrevantGBattleMenu menu =
            isWin ? BrevantGBattleMenu::EndWave : BrevantGBattleMenu::EndBattleLose;
        if (m_links.showMenu) m_links.showMenu(menu);
        co_await eng::WaitWhile([this, menu] { return MenuEnabled(menu); });
    }
    co_await eng::WaitWhile([this] { return HudCollecting(); });

    if (AskEndGameInterstitial())
        co_await eng::WaitWhile([this] { return MenuEnabled(BrevantGBattleMenu::Notice); });

    // With waves left in the battle, play goes on in this scene. A loss or a completed battle
    // falls through to the reload.
    if (isWin && Progress::WaveIndex() != 0) {
        NextWave();
        co_return;
    }
    co_await eng::EndOfFrame();
    HideAllMenus();
    ReloadBattleScene();
}

bool BrevantGLevelManager::AskEndGameInterstitial() {
    if (!m_links.showInterstitial) return false;
    // True only if the request was accepted and the Notice menu is open, so callers wait just when
    // there is something to close. The request must come first, as it is what may open that menu.
    return m_links.showInterstitial("EndGame", false) && MenuEnabled(BrevantGBattleMenu::Notice);
}

// ---- Helpers ------------------------------------------------------------------------------

void BrevantGLevelManager::Notify(BrevantGBattleSignal signal) const {
    if (m_links.notify) m_links.notify(signal);
}

bool BrevantGLevelManager::MenuEnabled(BrevantGBattleMenu menu) const {
    // An unset callback counts as a closed menu, so sequences waiting for one to close move on
    // instead of hanging.
    return m_links.menuEnabled && m_links.menuEnabled(menu);
}

bool BrevantGLevelManager::HudCollecting() const { return m_links.hudCollecting && m_links.hudCollecting(); }

void BrevantGLevelManager::HideAllMenus() {
    if (TAVIK::BrevantTAVIKUIHandler* ui = TAVIK::BrevantTAVIKUIHandler::I()) ui->HideAllMenus();
}

void BrevantGLevelManager::ReloadBattleScene() { eng::SceneManager::LoadScene(INGAME_SCENE); }

bool BrevantGLevelManager::HeroReady() const { return m_player && m_player->IsReady(); }

bool BrevantGLevelManager::GetSnapshot(Snapshot& out) {
    const BrevantGLevelManager* lm = I();
    // Without a manager the caller's snapshot is left untouched.
    if (!lm) return false;
    const char* name = ToString(lm->m_gameStatus);
    // Building a std::string from a null pointer is undefined, so a state without a name becomes
    // an empty string.
    out.state = name ? name : "";
    out.battle = Progress::CurrBattleIndex();
    out.wave = Progress::WaveIndex();
    out.gameSpeed = GameSpeed();
    out.paused = gameSpeedPaused;
    out.spawnLeft = lm->m_oppEnemySpawnNumber;
    out.spawnTotal = lm->m_oppEnemySpawnNumberOrg;
    out.bossLeft = lm->m_bossCount;
    out.oppAlive = lm->OppAlive();
    out.skillFlag = lm->m_skillFlag;
    out.tutShown = Progress::IsTUTShown();
    out.tutShowing = lm->m_isTUTShowing;
    out.heroReady = lm->HeroReady();
    out.diff = lm->GetDiffFactor();
    return true;
}

} // namespace Brevant
