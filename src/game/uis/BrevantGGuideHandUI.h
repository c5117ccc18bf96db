#pragma once
// The board's drag hint: a hand that sits on one tray shape to show that it should be dragged.
// It hides while the shape is dragged, shows again when the shape comes back to the tray, and
// stops for good once the shape lands on the board (or is gone).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace Brevant {

class BrevantGirdShape;

class BrevantGGuideHandUI : public eng::Component {
public:
    /// The hand (its entity is switched on while shown).
    eng::Ref<eng::RectTransform> m_handRect;
    /// The shape the hand follows, or none.
    eng::Ref<BrevantGirdShape> m_followObj;

    /// Starts following a tray shape (ignored while already following one).
    void Show(BrevantGirdShape* followObj);
    /// Stops following and hides the hand.
    void Hide();
    /// Following a shape.
    bool IsShowing() const;
    /// The followed shape, or null.
    BrevantGirdShape* GetShowingShape() const;
    /// The hand is on screen (following and the shape not dragged).
    bool IsHandVisible() const;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Brevant
