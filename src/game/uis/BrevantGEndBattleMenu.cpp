/*
 * Shows one page for both outcomes of a battle and picks its way on from two facts: who won, and
 * whether coins were collected. The outcome selects the banner, the message and which plain button
 * may appear. The coin count decides between that button and the bonus meter, which brings its own
 * skip button. Build creates all the variants at once, and ShowEndBattle switches them on and off
 * at each opening, so it must set both sides of each choice.
 */
#include "game/uis/BrevantGEndBattleMenu.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

constexpr int kSortingOrder = 30;
constexpr float kMeterWidth = 380.0f;

// Lets the callers switch a part without checking whether its reference is still set.
void SetShown(const eng::Ref<eng::Entity>& e, bool shown) {
    if (eng::Entity* entity = e.Get()) entity->SetActive(shown);
}

} // namespace

void BrevantGEndBattleMenu::ShowEndBattle(bool isWin) {
    Enable(true);
    // Both panels are set each time, as the page may still show the outcome of an earlier battle.
    SetShown(m_winPanel, isWin);
    SetShown(m_losePanel, !isWin);

    const int coins = BrevantGPlayerAmountManager::CollectedCoins;
    BrevantGAdsBonusHandler* meter = m_bonusHandler.Get();
    if (eng::Text* message = m_noCoinsText.Get()) {
        // The message and the meter share the panel and exclude each other: with 0 coins the
        // message shows, with 1 or more the meter does.
        message->GetEntity().SetActive(coins <= 0);
        message->text =
            isWin ? "Well fought!\nOn to the next battle." : "Build a stronger board\nand try again.";
    }
    if (coins <= 0) {
        if (meter) meter->GetEntity().SetActive(false);
        // With nothing to multiply, exactly one plain button appears: next after a win, replay
        // after a loss.
        SetShown(m_nextButtonObj, isWin);
        SetShown(m_replayButtonObj, !isWin);
    } else {
        if (meter) {
            meter->GetEntity().SetActive(true);
            // Restarted with this battle's coins after its entity is active, so no amount from an
            // earlier battle stays on it.
            meter->ResetMe(coins);
        }
        // Both plain buttons go while the meter shows; the way on without a video is the skip
        // button inside the meter's group.
        SetShown(m_nextButtonObj, false);
        SetShown(m_replayButtonObj, false);
    }
    // Only the banner of this outcome is played, and its panel was activated above.
    BrevantGMenuFrame::PlayInside(isWin ? m_victorySkel.Get() : m_defeatSkel.Get());
}

BrevantGEndBattleMenu& BrevantGEndBattleMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "EndBattleMenu", kSortingOrder);
    BrevantGUiKit::DarkPanel(root);
    eng::Entity& panel =
        BrevantGUiKit::Picture(root, "Panel", "UI/Panel", {0.0f, -40.0f}, {460.0f, 400.0f}, true).GetEntity();

    // Banners above the panel, one per outcome.
    eng::Entity& win = BrevantGUiKit::Node(root, "WinPanel", {0.0f, 290.0f}, {360.0f, 240.0f});
    eng::SkeletonAnimation& victory = BrevantGMenuFrame::Banner(
        win, "VictoryBanner", BrevantGMenuArt::VICTORY_SKELETON, {0.0f, 0.0f}, "Victory!");
    BrevantGUiKit::Label(win, "WinText", {0.0f, -90.0f}, {440.0f, 40.0f}, 26, "The enemy castle has fallen!");
    eng::Entity& lose = BrevantGUiKit::Node(root, "LosePanel", {0.0f, 290.0f}, {360.0f, 240.0f});
    eng::SkeletonAnimation& defeat = BrevantGMenuFrame::Banner(
        lose, "DefeatBanner", BrevantGMenuArt::DEFEAT_SKELETON, {0.0f, 0.0f}, "Defeat");
    BrevantGUiKit::Label(lose, "LoseText", {0.0f, -90.0f}, {440.0f, 40.0f}, 26, "Your castle has fallen.");
    // Only the win banner is left showing until ShowEndBattle sets the pair by the real outcome.
    lose.SetActive(false);

    // The bonus meter with the coins of the battle, its video offer and a way on without one.
    BrevantGAdsBonusHandler& meter = BrevantGAdsBonusHandler::Build(panel, {0.0f, 40.0f}, kMeterWidth);
    // The caption and the skip button are placed under the meter's own entity, so hiding the meter
    // takes them along.
    eng::Entity& group = meter.GetEntity();
    BrevantGUiKit::Label(group, "CoinsCaption", {0.0f, 110.0f}, {400.0f, 36.0f}, 24,
                         "Coins collected in this battle", BrevantGUiKit::INK);
    BrevantGUiKit::Button(group, "SkipButton", "UI/ButtonBlue", {0.0f, -195.0f}, {200.0f, 56.0f},
                          "No, thanks", 24);

    eng::Text& noCoins = BrevantGUiKit::Label(panel, "Message", {0.0f, 50.0f}, {400.0f, 100.0f}, 30,
                                              std::string(), BrevantGUiKit::INK);

    // Next and replay occupy the same spot; this works because ShowEndBattle never shows both.
    eng::Button& next = BrevantGUiKit::Button(panel, "ContinueButton", "UI/ButtonGreen", {0.0f, -120.0f},
                                              {240.0f, 80.0f}, "Next");
    eng::Button& replay = BrevantGUiKit::Button(panel, "ReplayButton", "UI/ButtonBlue", {0.0f, -120.0f},
                                                {240.0f, 80.0f}, "Try again");

    auto& menu = root.AddComponent<BrevantGEndBattleMenu>();
    menu.m_winPanel = &win;
    menu.m_losePanel = &lose;
    menu.m_nextButtonObj = &next.GetEntity();
    menu.m_replayButtonObj = &replay.GetEntity();
    menu.m_victorySkel = &victory;
    menu.m_defeatSkel = &defeat;
    menu.m_bonusHandler = &meter;
    menu.m_noCoinsText = &noCoins;
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
