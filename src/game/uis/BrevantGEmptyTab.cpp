/*
 * Builds a placeholder page from a board, a title and a fixed notice, then attaches the component
 * that ties them to a tab. It overrides none of the base tab's behaviour.
 */
#include "game/uis/BrevantGEmptyTab.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

BrevantGEmptyTab& BrevantGEmptyTab::Build(eng::Entity& panels, Tab tab) {
    using Kit = BrevantGUiKit;
    // The tab's name serves both as the entity name, with "Tab" added, and as the title, so one
    // Build serves different tabs.
    eng::Entity* e = eng::Entity::Create(std::string(TabName(tab)) + "Tab", &panels);
    eng::RectTransform& rect = Kit::Stretch(*e);

    eng::Image& board = Kit::Picture(*e, "Board", "UI/Panel", {0.0f, 0.0f}, {420.0f, 260.0f}, true);
    board.raycastTarget = true; // taps on the board stay on the page
    eng::Text& title = Kit::Label(board.GetEntity(), "Title", {0.0f, 50.0f}, {380.0f, 64.0f}, 44, TabName(tab),
                                  Kit::INK);
    title.bold = true;
    Kit::Label(board.GetEntity(), "ComingSoon", {0.0f, -40.0f}, {380.0f, 48.0f}, 30, COMING_SOON_TEXT, Kit::INK);

    auto& panel = e->AddComponent<BrevantGEmptyTab>();
    panel.m_tab = tab;
    panel.m_rectTM = &rect;
    panel.m_titleText = &title;
    return panel;
}

} // namespace Brevant
