#pragma once
// The battle scene's overlay above the board: carries the in-game tutorial handler, remembers
// the home menu's selected tab and the last screen size.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

namespace TAVIK {
class BrevantTAVIKPage;
}

class BrevantGIngameTUTHandler;
class BrevantGLevelManager;

class BrevantGOverlayMenu : public eng::Component {
public:
    /// The home menu's selected tab as last seen (-1 none).
    int m_selectedTab = -1;
    eng::Ref<BrevantGIngameTUTHandler> m_tutHandler;
    /// The home menu page, when the scene has one.
    eng::Ref<TAVIK::BrevantTAVIKPage> m_homeUI;
    /// Reads the home tabs' selected tab; empty while there is no home menu.
    std::function<int()> m_homeSelectedTab;
    /// Screen size as last seen (-1 unknown).
    int m_nLastScreenWith = -1;
    int m_nLastScreenHeight = -1;

    /// The game enters Board (nothing to do for now).
    void OnGameBoardStart() {}
    /// Forgets the stored screen size.
    void ResetMe();
    /// Adds an amount of a currency to the store (nothing for Invalid).
    void OnCoinAdded(int number, Currency currency);
    /// The in-game tutorial handler, or null.
    BrevantGIngameTUTHandler* TUTHandler() const;
    /// The level manager shows and hides this overlay with the board and runs the first-play
    /// tutorial through it.
    void LinkLevelManager(BrevantGLevelManager* levelManager);

protected:
    /// Fetches the home menu from the page registry and follows its selected tab.
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ReadSelectedTab();
    void OnResize();
};

} // namespace Brevant
