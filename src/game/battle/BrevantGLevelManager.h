#pragma once
// The one controller of the battle scene: owns the game state, runs the per-frame battle loop
// (the opponent spawn schedule and both castles' target checks), computes the difficulty,
// holds the battle skill bits, turns fired unit cards into soldiers, heals and shields, pays
// coins and closes waves and battles. It also publishes the game speed that every battle timer
// and movement reads.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

namespace TAVIK {
class BrevantTAVIKCombineEffect;
}

class BrevantBoardHandler;
class BrevantGCastle;
class BrevantGEnemy;
class BrevantGOverlayMenu;
class BrevantGGameplayResources;
class BrevantG2EffectHandler;
class BrevantGCameraHelper;
class BrevantGBGBattleMapHandler;
class BrevantGPlayer;
class BrevantShapeInfo;

/// Notifications the battle sends to pages that are not part of the battle scene itself.
enum class BrevantGBattleSignal {
    HomeEnable,
    HomeDisable,
    HudEnable,
    HudDisable,
    HudHideMissionBar,
    HudSetUpWaveMeter,
    HudOnGameBoardStart,
    HudOnGameStart,
    HudOnWaveWin,
    HudNextWave,
    OverlayOnGameBoardStart,
    OverlayActivate,
    OverlayDeactivate,
    /// Ask the ads coordinator to preload an interstitial and a rewarded video.
    RequestAds,
    /// The first-play tutorial hides the HUD's free-food button while it runs, and shows it after.
    HudHideFreeFood,
    HudShowFreeFood,
};

/// The menus the closing sequences open and wait for.
enum class BrevantGBattleMenu {
    EndBattle,     ///< the end-of-battle menu after the opponent castle fell
    EndBattleLose, ///< the lose menu
    EndBattleWin,  ///< the battle-won menu after the last wave
    EndWave,       ///< the wave-won menu
    Reward,        ///< the reward menu
    Notice,        ///< the notice shown before an interstitial
    Pause,         ///< the pause menu
    CardInfo,      ///< the card info page
};

/// What the battle asks of the board, the HUD, the menus and the ads. Those live outside the
/// battle scene's own classes and are wired in by whoever builds the scene. A hook left empty
/// stands for "no such page": a notification does nothing, a query answers as a closed page
/// would, and a show reports that nothing opened, so the closing sequences go straight on.
struct BrevantGBattleLinks {
    // ---- Board controller -------------------------------------------------------------------
    std::function<void(int rowLength, int columnLength)> boardSetUp;
    std::function<void()> boardOnGameBoardStart;
    std::function<void()> boardGameStart;
    std::function<void()> boardNextWave;
    std::function<void()> boardUpdateSkillText;
    /// Writes the board record from the board's shapes.
    std::function<void()> boardUpdateBoardShapes;
    /// How far the board has slid away, 0 shown .. 1 gone. Without a board: gone.
    std::function<float()> boardMovFactor;
    /// Every board cell holds a shape.
    std::function<bool()> boardAllGridsFilled;

    // ---- Overlay and tutorial ---------------------------------------------------------------
    /// Shows or hides the overlay above the board.
    std::function<void(bool shown)> overlayShow;
    /// The first-play tutorial on the board, run as the level manager's own sequence.
    std::function<eng::Sequence()> tutorial;

    // ---- Pages and services -------------------------------------------------------------
    std::function<void(BrevantGBattleSignal)> notify;
    /// The HUD's x2 speed-up countdown is running.
    std::function<bool()> speedUpRunning;
    /// The ads coordinator waits for a rewarded video to finish.
    std::function<bool()> waitingForVideo;
    /// The page of that menu is enabled.
    std::function<bool(BrevantGBattleMenu)> menuEnabled;
    /// Opens a result menu (EndBattle, EndBattleLose, EndBattleWin, EndWave); true when a page
    /// opened.
    std::function<bool(BrevantGBattleMenu)> showMenu;
    /// Closes a menu's page (the closing of a wave disables Pause and CardInfo).
    std::function<void(BrevantGBattleMenu)> hideMenu;
    /// Opens the reward menu with amounts indexed by Currency; true when it opened.
    std::function<bool(const std::vector<int>& rewards, bool offerDouble)> showReward;
    /// The HUD's top bar still flies collected currency.
    std::function<bool()> hudCollecting;
    /// The HUD wave meter's fill.
    std::function<void(float)> setWavePercentage;
    /// Sends one currency icon from a screen point to the HUD's counter, credited on arrival.
    std::function<void(Currency currency, int amount, glm::vec2 screenPos)> collectCurrency;
    /// Asks for an interstitial with a placement tag; true when one is on its way.
    std::function<bool(const std::string& tag, bool forceShow)> showInterstitial;
};

class BrevantGLevelManager : public eng::Component {
public:
    static constexpr float GAME_SPEED_NORMAL = 1.15f;
    static constexpr float GAME_SPEED_FAST = 1.84f;
    /// Coins paid for one opponent kill.
    static constexpr int BASE_COINS = 5;
    /// Rows and columns the board is set up with.
    static constexpr int BOARD_ROW_LENGTH = 3;
    static constexpr int BOARD_COLUMN_LENGTH = 4;

    /// The instance of the battle scene, or null.
    static BrevantGLevelManager* I() { return s_instance.Get(); }

    /// The battle is frozen (pause page, card info, a rewarded video awaited).
    static inline bool gameSpeedPaused = false;
    /// Added to the game speed; zero in play.
    static inline float editorGameSpeed = 0.0f;
    /// Set when the opponent castle fell before the battle's last wave: the reloaded scene goes
    /// straight on to the board of the next wave instead of the home screen, whose battle button
    /// would start the battle over and throw the won wave away.
    static inline bool continueAfterCastleWin = false;

    // ---- Scene references -------------------------------------------------------------------
    eng::Ref<BrevantGCameraHelper> m_cameraHelper;
    eng::Ref<BrevantGGameplayResources> m_gameplayResources;
    eng::Ref<BrevantGBGBattleMapHandler> m_bgHandler;
    eng::Ref<BrevantGCastle> m_playerCastle;
    eng::Ref<BrevantGCastle> m_oppCastle;
    eng::Ref<eng::Entity> m_playerEnemyHolder;
    eng::Ref<eng::Entity> m_oppEnemyHolder;
    /// Parent of coin pickups; its position is where they fly.
    eng::Ref<eng::Entity> m_coinRewardHolder;
    eng::Ref<BrevantG2EffectHandler> m_effectHandler;
    eng::Ref<TAVIK::BrevantTAVIKCombineEffect> m_winEffect;
    /// Template of the coin pickups (a BrevantGCoinReward root); must outlive the scene.
    const eng::Prefab* m_coinRewardTemplate = nullptr;
    eng::Ref<BrevantGPlayer> m_player;
    /// The board controller (the first-play tutorial drives it).
    eng::Ref<BrevantBoardHandler> m_boardHandler;
    /// The overlay that carries the in-game tutorial handler.
    eng::Ref<BrevantGOverlayMenu> m_overlayUI;
    /// Reward amounts indexed by Currency: chest of wave 2, chest of wave 5, end of a battle.
    std::vector<int> m_wave1Rewards;
    std::vector<int> m_wave2Rewards;
    std::vector<int> m_finalRewards;
    std::vector<int> m_finishWaveRewards;
    /// Player units do not walk past this x (minus 1).
    eng::Ref<eng::Entity> m_rightScreenMarker;

    // ---- Run-time state ---------------------------------------------------------------------
    GameStatus m_gameStatus = GameStatus::Invalid;
    /// Opponent units still to spawn this wave.
    int m_oppEnemySpawnNumber = 10;
    /// The wave's opponent count as computed at the start of play.
    int m_oppEnemySpawnNumberOrg = 10;
    /// Bosses still to spawn this wave (0 or 1).
    int m_bossCount = 0;
    /// Opponent units spawned by the schedule and not yet dead.
    std::vector<eng::Ref<BrevantGEnemy>> m_oppEnemyList;
    std::uint32_t m_skillFlag = 0;
    /// Seconds of game time until the next opponent spawn.
    float m_testSpawnTime = 3.0f;
    /// The first-play tutorial runs.
    bool m_isTUTShowing = false;

    // ---- State and queries ------------------------------------------------------------------
    GameStatus GameState() const { return m_gameStatus; }
    /// Sets the state and runs its entry logic (nothing when it is the current one).
    void SetGameState(GameStatus value);
    bool IsHome() const { return m_gameStatus == GameStatus::Home; }
    bool IsGameBoardState() const { return m_gameStatus == GameStatus::Board; }
    bool IsPlaying() const { return m_gameStatus == GameStatus::Play; }
    bool IsBattleEnd() const { return m_gameStatus == GameStatus::EndBattle; }
    /// Play, and the hero stands on the castle.
    bool IsReadyToPlay() const;
    bool IsTUTShowing() const { return m_isTUTShowing; }

    /// 0 without an instance or while paused; else normal or x2 speed.
    static float GameSpeed();
    /// The difficulty of the current battle and wave.
    float GetDiffFactor() const;
    /// The difficulty for a battle, a wave and a Board skill level (single precision).
    static float DiffFactor(int battleIndex, int waveIndex, int boardSkillLvl);
    /// Opponents of a wave before the chest-wave cut (battle 0 wave 0 always has 2).
    static int OppEnemyCount(int battleIndex, int waveIndex, int boardSkillLvl);
    /// Progress of the wave for the HUD meter, 0..1.
    float GetWavePercentage() const;
    /// The world point under the pointer (main camera; zero without one).
    static glm::vec3 GetMouseWP();
    /// Moves the coin holder under a screen point, keeping its depth.
    void UpdateCoinMarkerPos(const glm::vec2& screenPos);
    /// 0.05 while every board cell is filled, else 0.
    float GetBonusPercentage() const;

    // ---- Skills -------------------------------------------------------------------------
    /// The bit of a battle skill (Shield 8, Attack 16, HP 32); 0 for any other skill.
    static std::uint32_t SkillBit(Skill s);
    /// Sets the skill's bit (battle skills only), then refreshes the board's skill text.
    void AddSkill(Skill s);
    bool IsSkillActivated(Skill s) const;
    bool HaveSkillActivated() const { return m_skillFlag != 0; }
    void ClearSkillFlag();

    // ---- Battle events ------------------------------------------------------------------
    /// A unit card fired: a soldier, a heal or a shield.
    void ExcuteCard(BrevantShapeInfo* info);
    /// The player bought a unit from the HUD: spawns it without skill bits.
    void OnSpawnCardClicked(const eng::Prefab* unitTemplate);
    /// Every spawned unit goes under its side's holder.
    void OnCastleSpawnedEnemy(BrevantGEnemy* unit);
    void OnCastleDamage(BrevantGCastle* castle);
    void OnCastleDeath(BrevantGCastle* castle);
    void OnEnemyDeath(BrevantGEnemy* unit);
    /// Drops a coin pickup at a world position.
    void AddCoins(const glm::vec3& position, int coins);
    /// Ends the wave without a castle falling.
    void EndGame(bool isWin);
    /// Prepares the next wave of the battle in this scene.
    void NextWave();

    // ---- Closing sequences ----------------------------------------------------------------
    /// After a castle fell: hero, end menu, interstitial, scene reload.
    eng::Sequence OnBattleFinished(eng::Ref<BrevantGCastle> castle);
    /// After the wave ended otherwise: hero, menus and rewards, interstitial, next wave or reload.
    eng::Sequence OnEndGame(bool isWin);

    // ---- Links to pages and services ------------------------------------------------------
    BrevantGBattleLinks& Links() { return m_links; }
    const BrevantGBattleLinks& Links() const { return m_links; }
    /// Sends a signal through the notify link (nothing without one).
    void Notify(BrevantGBattleSignal signal) const;

    // ---- Plain state for the driver ---------------------------------------------------------
    int SpawnLeft() const { return m_oppEnemySpawnNumber; }
    int SpawnTotal() const { return m_oppEnemySpawnNumberOrg; }
    int BossLeft() const { return m_bossCount; }
    /// Opponent units of the schedule still alive.
    int OppAlive() const;
    std::uint32_t SkillFlag() const { return m_skillFlag; }
    bool HeroReady() const;
    struct Snapshot {
        std::string state; ///< the GameStatus name
        int battle = 0;
        int wave = 0;
        float gameSpeed = 0.0f;
        bool paused = false;
        int spawnLeft = 0;
        int spawnTotal = 0;
        int bossLeft = 0;
        int oppAlive = 0;
        std::uint32_t skillFlag = 0;
        bool tutShown = false;
        bool tutShowing = false;
        bool heroReady = false;
        float diff = 0.0f;
    };
    /// The level state for the driver; false (nothing written) without a battle scene.
    static bool GetSnapshot(Snapshot& out);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void OnGameBoardStart();
    void OnGameStart();
    bool MenuEnabled(BrevantGBattleMenu menu) const;
    bool HudCollecting() const;
    void SpawnOpponent();
    void RemoveFromOppList(const BrevantGEnemy* unit);
    static void HideAllMenus();
    static void ReloadBattleScene();
    /// Asks for the closing interstitial; true when its notice page is up and worth waiting for.
    bool AskEndGameInterstitial();

    static inline eng::Ref<BrevantGLevelManager> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
    BrevantGBattleLinks m_links;
    int m_spawnSubscription = -1;
    bool m_duplicate = false;
};

} // namespace Brevant
