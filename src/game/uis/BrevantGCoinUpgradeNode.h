#pragma once
// A coin upgrade row of the army panel: an emblem, a title, the current value and the price
// button of the next level. The value and price come from the progress store; a row refreshes
// itself whenever it is enabled. Food production and base health are the two kinds.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGStatusButtonHelper;

class BrevantGCoinUpgradeNode : public eng::Component {
public:
    eng::Ref<BrevantGStatusButtonHelper> m_buttonHelper;
    eng::Ref<eng::Text> m_currValueText;

    /// The value label and the price button from the store.
    void UpdateAmount();
    /// Buys the next level; on success refreshes and gives a light pulse, otherwise nothing.
    void Upgrade();

    /// The value label's text now.
    virtual std::string ValueText() const = 0;
    /// Coins for the next level.
    virtual int Price() const = 0;

protected:
    void OnEnable() override { UpdateAmount(); }
    /// The store's purchase; false when the coins do not reach the price.
    virtual bool Buy() = 0;

    /// Lays a row out on `parent` at `pos`: plate, emblem, title, value, a hint under the value
    /// and a coin price button named `buttonName`. The caller adds its row component to it.
    static eng::Entity& LayOut(eng::Entity& parent, const std::string& name, glm::vec2 pos,
                               const std::string& title, const std::string& emblem, const std::string& hint,
                               const std::string& buttonName);
    /// Takes the value label and the price button of a row made by LayOut.
    void BindRow();
};

} // namespace Brevant
