#pragma once
// What the reward, result, pause and settings menus share: the dialog frame (dark backdrop,
// panel, title ribbon), the look of a button that plays a rewarded video, the rule that such an
// offer only takes taps while a video is loaded, and where a menu finds its currency icons.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Entity;
class SkeletonAnimation;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGGameplayResources;

class BrevantGMenuFrame {
public:
    /// Backdrop ("DarkPanel", makes the page modal), a panel named "Panel" of `size` centred at
    /// `pos`, and a ribbon across its top edge with the label "Title". Returns the panel.
    static eng::Entity& Dialog(eng::Entity& page, const std::string& title, glm::vec2 size,
                               glm::vec2 pos = glm::vec2(0.0f));
    /// The title label of a panel made by Dialog, or null.
    static eng::Text* Title(eng::Entity& panel);
    /// A green button with the video mark on its left and `text` beside it.
    static eng::Button& VideoButton(eng::Entity& parent, const std::string& name, glm::vec2 pos,
                                    glm::vec2 size, const std::string& text);

    /// A result banner: the skeleton (victory or defeat) drawn in the page's layer at `pos`, its
    /// ribbon carrying `title`.
    static eng::SkeletonAnimation& Banner(eng::Entity& parent, const std::string& name, const char* skeleton,
                                          glm::vec2 pos, const std::string& title);
    /// Plays the banner's opening once, its first pose shown this frame.
    static void PlayInside(eng::SkeletonAnimation* banner);

    /// A rewarded video is loaded and can be shown now.
    static bool VideoReady();
    /// Asks for a rewarded video at position 0; `onDone(position, success)` arrives from a later
    /// frame. False (and no call) when none could be shown.
    static bool ShowVideo(const std::function<void(int pos, bool success)>& onDone);
    /// A video offer takes taps only while a video is loaded; otherwise it shows greyed out.
    static void SetOffered(eng::Button& button, bool offered);
    /// Greys the button's look (icon and text included) without taking its taps away.
    static void SetGreyed(eng::Button& button, bool greyed);

    /// Adds a landed or paid reward to the player's progress (nothing, logged, for no currency).
    static void Credit(int number, Currency currency);

    /// The catalogs a menu reads: its own when set, else the battle's; null when neither exists.
    static const BrevantGGameplayResources* Catalogs(const BrevantGGameplayResources* own);
    /// The icon sprite of a currency: the catalog's, else the inline icon of that number.
    static std::string CurrencyIcon(const BrevantGGameplayResources* catalogs, int currency);

    BrevantGMenuFrame() = delete;
};

} // namespace Brevant
