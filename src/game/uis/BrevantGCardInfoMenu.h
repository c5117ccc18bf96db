#pragma once
// The card info page, opened by tapping a shape on the board: the card's three levels with its
// own marked, how far it has come on the level track, its main amounts (attack or restored
// health or shield, countdown, a soldier's health) and its description. The battle holds still
// while it is open; the exit button closes it.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "game/battle/BrevantShapeInfo.h"

namespace eng {
class Entity;
class Slider;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGInfoAmountNode;
class BrevantGInfoUpgradeNode;

class BrevantGCardInfoMenu : public TAVIK::BrevantTAVIKPage {
public:
    /// Card levels shown (0..2).
    static constexpr int LEVEL_COUNT = 3;
    static constexpr int AMOUNT_COUNT = 3;

    eng::Ref<eng::Slider> m_slider;
    std::vector<eng::Ref<BrevantGInfoUpgradeNode>> m_nodes;
    std::vector<eng::Ref<BrevantGInfoAmountNode>> m_amountNodes;
    eng::Ref<eng::Text> m_titleText;
    eng::Ref<eng::Text> m_targetText;

    /// Fills the page from a shape's card and opens it.
    void ShowInfo(const ShapeInfoData& info);
    /// "ExitButton" closes the page.
    void OnButtonClicked(eng::Button* button) override;
    void OnBackButtonDown() override;

    static BrevantGCardInfoMenu& Build(eng::Entity& registry);

private:
    void Close();
};

} // namespace Brevant
