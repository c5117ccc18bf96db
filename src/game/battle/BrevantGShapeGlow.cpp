/*
 * Drives a card's glow from one alpha value, which Step works out each frame and SetAlpha writes
 * to the main image, the other cells and the halos. SetGlow switches the entity on so that Update
 * runs, and a finished fade switches it off. The main image's own alpha holds the progress of the
 * fade, so there is no separate timer.
 */
#include "game/battle/BrevantGShapeGlow.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Brevant {

namespace {
constexpr double kTwoPi = 6.283185307179586;
} // namespace

float BrevantGShapeGlow::GetTime() { return 2.0f * static_cast<float>(eng::Time::TimeSinceStart()); }

eng::Image* BrevantGShapeGlow::GlowImage() {
    if (!m_glow) m_glow = GetEntity().GetComponent<eng::Image>();
    return m_glow.Get();
}

float BrevantGShapeGlow::Alpha() {
    const eng::Image* glow = GlowImage();
    return glow ? glow->color.a : 0.0f;
}

void BrevantGShapeGlow::SetAlpha(float alpha) {
    alpha = eng::Clamp01(alpha);
    eng::Image* glow = GlowImage();
    if (glow) glow->color.a = alpha;
    for (const auto& ref : m_cellGlows) {
        eng::Image* cell = ref.Get();
        if (!cell) continue;
        cell->color.a = alpha;
        // The other cells show whatever the card's level made of the shape sprite.
        if (glow) cell->sprite = glow->sprite;
    }
    for (const auto& ref : m_halos)
        if (eng::Image* halo = ref.Get()) halo->color.a = alpha;
}

void BrevantGShapeGlow::SetGlow() {
    m_isGlowing = true;
    GetEntity().SetActive(true);
}

void BrevantGShapeGlow::ResetGlow(bool reset) {
    m_isGlowing = false;
    if (!reset) return;
    SetAlpha(0.0f);
    GetEntity().SetActive(false);
}

void BrevantGShapeGlow::Step(float frameTime, double clock) {
    if (m_isGlowing) {
        // 0.6 .. 1.0, once a second.
        const double wave = std::sin(kTwoPi * std::fmod(clock, 1.0));
        // The sine plus 1 runs from 0 to 2; at clock 0.25 it is 2 and alpha reaches 1.0.
        SetAlpha(0.6f + 0.2f * static_cast<float>(wave + 1.0));
        return;
    }
    // Alpha falls by 1 per second, so a glow at 0.8 is gone after 0.8 seconds.
    const float alpha = eng::Clamp01(Alpha() - frameTime);
    SetAlpha(alpha);
    if (alpha <= 0.0f) GetEntity().SetActive(false);
}

void BrevantGShapeGlow::Update() { Step(eng::Time::DeltaTime(), eng::Time::TimeSinceStart()); }

} // namespace Brevant
