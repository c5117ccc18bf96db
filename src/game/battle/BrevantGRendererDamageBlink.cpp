/*
 * Runs the hit flash as a sequence that TakeDamage starts and OnDisable cleans up after. Both the
 * start and the end of the flash go through SetColours, which records the two colours in the
 * property block, tints the body and turns the black tint into added light. A skeleton takes that
 * light itself, while a sprite body gets a child overlay, made on its first flash and then only
 * hidden and shown. Without a body set beforehand or found by Awake, the colours reach only the
 * property block.
 */
#include "game/battle/BrevantGRendererDamageBlink.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "engine/render/Silhouette.h"
#include "engine/render/SpriteRegistry.h"

namespace Brevant {
namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// The sprite cut from the white copy of its image, registered beside it.
const eng::Sprite* Silhouette(const eng::Sprite& source) {
    const std::string name = source.name + "#Flash";
    // A registered copy is reused only while its size matches the source, so a sprite that comes
    // back under the same name with another size gets a new silhouette.
    if (const eng::Sprite* known = eng::SpriteRegistry::Has(name) ? eng::SpriteRegistry::Find(name) : nullptr)
        if (known->rect.width == source.rect.width && known->rect.height == source.rect.height) return known;
    if (!source.Valid()) return nullptr;
    eng::Sprite sprite = source;
    sprite.image = eng::Silhouette::Of(source.image);
    return eng::SpriteRegistry::Register(name, std::move(sprite));
}

} // namespace

void BrevantGMaterialPropertyBlock::SetColor(std::string_view name, const glm::vec4& colour) {
    auto it = m_colours.find(name);
    if (it == m_colours.end())
        m_colours.emplace(std::string(name), colour);
    else
        it->second = colour;
}

glm::vec4 BrevantGMaterialPropertyBlock::GetColor(std::string_view name, const glm::vec4& fallback) const {
    auto it = m_colours.find(name);
    return it == m_colours.end() ? fallback : it->second;
}

bool BrevantGMaterialPropertyBlock::HasColor(std::string_view name) const {
    return m_colours.find(name) != m_colours.end();
}

void BrevantGRendererDamageBlink::Awake() {
    // A skeleton is the body when there is one (its other sprites are bars and badges);
    // otherwise the first sprite renderer.
    if (!m_skeleton && !m_renderer)
        m_skeleton = GetEntity().GetComponentInChildren<eng::SkeletonAnimation>(true);
    if (!m_renderer && !m_skeleton)
        m_renderer = GetEntity().GetComponentInChildren<eng::SpriteRenderer>(true);
}

void BrevantGRendererDamageBlink::OnDisable() {
    // Deactivation stops the flash sequence; never leave the body tinted.
    if (m_flashing) SetColours(kWhite, kBlack);
}

void BrevantGRendererDamageBlink::TakeDamage() {
    // Stopping the old run first keeps its remaining frames from resetting the colours in the
    // middle of the new flash.
    if (m_flash.IsRunning()) m_flash.Stop();
    if (!IsActiveAndEnabled()) return;
    m_flash = StartSequence(Flash());
}

eng::Sequence BrevantGRendererDamageBlink::Flash() {
    SetColours(freezeColor, freezeBlackColor);
    m_flashing = true;
    // The wait counts frames, not seconds, so the flash is shorter at a higher frame rate.
    for (int i = 0; i < 4; ++i) co_await eng::EndOfFrame();
    SetColours(kWhite, kBlack);
    m_flashing = false;
    co_await eng::NextFrame();
}

eng::SpriteRenderer* BrevantGRendererDamageBlink::GlowRenderer() {
    eng::SpriteRenderer* body = m_renderer.Get();
    // A body that is only a skeleton has no renderer here and gets no overlay.
    if (!body || !body->sprite) return nullptr;
    eng::SpriteRenderer* glow = m_glow.Get();
    if (!glow) {
        eng::Entity* overlay = eng::Entity::Create("Flash", &body->GetEntity());
        glow = &overlay->AddComponent<eng::SpriteRenderer>();
        m_glow = glow;
    }
    // Copied again on each flash, since the body may show another picture or face the other way by
    // then.
    glow->sprite = Silhouette(*body->sprite);
    glow->flipX = body->flipX;
    glow->flipY = body->flipY;
    glow->sortingOrder = body->sortingOrder;
    return glow;
}

void BrevantGRendererDamageBlink::SetColours(const glm::vec4& colour, const glm::vec4& black) {
    m_propertyBlock.SetColor(colorProperty, colour);
    m_propertyBlock.SetColor(blackTintProperty, black);
    if (eng::SpriteRenderer* body = m_renderer.Get()) body->color = colour;

    // Added light: over the body, a white silhouette tinted by the glow's hue, as strong as its
    // brightest channel.
    const float strength = std::clamp(std::max({black.r, black.g, black.b}) * black.a, 0.0f, 1.0f);
    // Dividing by the peak leaves the pure hue and moves the brightness into alpha: the default
    // 0.85 grey gives white at 0.85. Black has strength 0 and so skips a division by zero.
    const float peak = std::max({black.r, black.g, black.b});
    const glm::vec4 light = strength > 0.0f ? glm::vec4(glm::vec3(black) / peak, strength) : glm::vec4(0.0f);
    if (eng::SkeletonAnimation* skeleton = m_skeleton.Get()) {
        skeleton->color = colour;
        skeleton->flashColor = light;
    }
    if (strength <= 0.0f) {
        if (eng::SpriteRenderer* glow = m_glow.Get()) glow->GetEntity().SetActive(false);
        return;
    }
    if (eng::SpriteRenderer* glow = GlowRenderer()) {
        glow->color = light;
        glow->GetEntity().SetActive(true);
    }
}

} // namespace Brevant
