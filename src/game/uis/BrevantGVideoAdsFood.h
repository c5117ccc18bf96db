#pragma once
// The free-food offer beside the food meter: a button that gives food for a watched rewarded
// video. It takes taps only while a video is loaded and reads "Loading..." until then.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGVideoAdsFood : public eng::Component {
public:
    /// Food paid for one watched video.
    static constexpr int FOOD = 15;
    static constexpr const char* FOOD_TEXT = "<sprite=4> {0}";
    static constexpr const char* LOADING_TEXT = "Loading...";

    eng::Ref<eng::Text> m_text;
    /// The offer's button (on this entity).
    eng::Ref<eng::Button> m_button;
    /// A rewarded video was loaded at the last check.
    bool m_videoStatus = false;

    void UpdateText();
    int GetFoodNumber() const { return FOOD; }
    /// A rewarded video is ready to be shown.
    static bool IsVideoLoaded();

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Brevant
