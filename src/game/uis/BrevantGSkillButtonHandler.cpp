/*
 * Derives the button's look and its readiness for taps from the skill's unlock state and a wave
 * counter. Activate and NextWave change the counter and refresh at once; IsLocked reads the result
 * back from the button, so it is only as fresh as the last UpdateStatus.
 */
#include "game/uis/BrevantGSkillButtonHandler.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

void BrevantGSkillButtonHandler::UpdateStatus() {
    const bool locked = !BrevantGPlayerAmountManager::IsSkillUnlocked(m_type);
    if (eng::Entity* lock = m_locked.Get()) lock->SetActive(locked);

    eng::Image* icon = m_icon.Get();
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    const BrevantGGameplayResources* res = lm ? lm->m_gameplayResources.Get() : nullptr;
    if (icon && res) {
        if (const auto* desc = res->GetSkillDesc(static_cast<int>(m_type)); desc && !desc->m_icon.empty())
            icon->SetSprite(desc->m_icon);
    }
    // Dimmed unless it can be pressed right now.
    if (icon) icon->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.5f);

    eng::Button* button = m_button.Get();
    eng::Text* text = m_text.Get();
    // The lock wins over the counter, so a locked skill shows no countdown even if one is running.
    if (locked) {
        if (button) button->interactable = false;
        if (text) text->text.clear();
    } else if (m_counter <= 0) {
        // NextWave does not stop at zero, so a counter of -1 or lower has to count as ready too.
        if (button) button->interactable = true;
        if (text) text->text.clear();
        if (icon) icon->color = glm::vec4(1.0f);
    } else {
        if (button) button->interactable = false;
        if (text) text->text = eng::Format(COUNTER_TEXT, m_counter);
    }
}

void BrevantGSkillButtonHandler::Activate() {
    // The text shows 3 now, then 2 and 1 after the next two NextWave calls; the third brings 0 and
    // frees the button.
    m_counter = COOLDOWN_WAVES;
    UpdateStatus();
}

void BrevantGSkillButtonHandler::NextWave() {
    m_counter -= 1;
    UpdateStatus();
}

bool BrevantGSkillButtonHandler::IsLocked() const {
    const eng::Button* button = m_button.Get();
    // A missing button counts as locked.
    return !button || !button->interactable;
}

} // namespace Brevant
