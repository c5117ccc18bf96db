#pragma once
// A home tab whose panel has no content yet: a board with the tab's title and "Coming soon".
// It has nothing to sell, so its tab button never shows the can-buy dot.

#include <string>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGEmptyTab : public BrevantGTab {
public:
    static constexpr const char* COMING_SOON_TEXT = "Coming soon";

    eng::Ref<eng::Text> m_titleText;

    /// Builds the panel for `tab` stretched over `panels`, titled with the tab's name.
    static BrevantGEmptyTab& Build(eng::Entity& panels, Tab tab);
};

} // namespace Brevant
