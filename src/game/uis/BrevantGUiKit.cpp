/*
 * Creates the entities and components that page layouts are made of. Node makes a child and places
 * it through Rect; Picture, Label and Button add their components on top of Node, and Button uses
 * Label for its caption. PageRoot and DarkPanel create their entities directly, as a page's root
 * and its full-size backdrop. Touch handling is decided here too: pictures and labels let taps
 * through, while the backdrop catches them.
 */
#include "game/uis/BrevantGUiKit.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "framework/ui/BrevantTAVIKRadiusTouchUI.h"
#include "game/art/BrevantGArt.h"

namespace Brevant {

// Reuses a rect the entity already has and adds one only when it is missing, so it can also
// re-place an existing entity.
eng::RectTransform& BrevantGUiKit::Rect(eng::Entity& e, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                                        glm::vec2 size) {
    eng::RectTransform* rect = e.GetComponent<eng::RectTransform>();
    if (!rect) rect = &e.AddComponent<eng::RectTransform>();
    rect->Place(anchor, pivot, pos, size);
    return *rect;
}

eng::RectTransform& BrevantGUiKit::Stretch(eng::Entity& e) {
    eng::RectTransform* rect = e.GetComponent<eng::RectTransform>();
    if (!rect) rect = &e.AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Zero offsets from the corner anchors keep the rect equal to its parent's whenever the parent
    // is resized.
    rect->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    return *rect;
}

eng::Entity& BrevantGUiKit::Node(eng::Entity& parent, const std::string& name, glm::vec2 pos,
                                 glm::vec2 size) {
    eng::Entity* e = eng::Entity::Create(name, &parent);
    // Anchor and pivot are both the middle, so `pos` is the offset from the parent's centre to the
    // child's centre.
    Rect(*e, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return *e;
}

eng::Image& BrevantGUiKit::Picture(eng::Entity& parent, const std::string& name, const std::string& sprite,
                                   glm::vec2 pos, glm::vec2 size, bool sliced) {
    eng::Entity& e = Node(parent, name, pos, size);
    auto& image = e.AddComponent<eng::Image>();
    image.SetSprite(sprite);
    if (sliced) image.type = eng::Image::Sliced;
    // A caller whose picture should stop taps must turn this back on afterwards.
    image.raycastTarget = false;
    return image;
}

eng::Text& BrevantGUiKit::Label(eng::Entity& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                                int fontSize, const std::string& text, glm::vec4 color) {
    eng::Entity& e = Node(parent, name, pos, size);
    auto& label = e.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = eng::Text::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    // Light text gets a dark rim so it reads over the battle and over bright buttons.
    if (color.r + color.g + color.b > 2.0f) {
        // The sum of the channels decides: LIGHT (2.82) and GOLD (2.13) get the rim, DISABLED
        // (1.75) and INK (0.50) do not. Alpha plays no part.
        label.outlineWidth = 2.0f;
        label.outlineColor = glm::vec4(0.16f, 0.12f, 0.24f, 1.0f);
    }
    return label;
}

eng::Button& BrevantGUiKit::Button(eng::Entity& parent, const std::string& name, const std::string& sprite,
                                   glm::vec2 pos, glm::vec2 size, const std::string& text, int fontSize) {
    BrevantGArt::RegisterUiSprites();
    eng::Entity& e = Node(parent, name, pos, size);
    auto& image = e.AddComponent<eng::Image>();
    image.SetSprite(sprite);
    image.type = eng::Image::Sliced;
    auto& button = e.AddComponent<eng::Button>();
    e.AddComponent<TAVIK::BrevantTAVIKRadiusTouchUI>();
    if (!text.empty()) {
        // The caption keeps a margin of 8 units at the sides: a 132 by 56 button gets a 116 by 48
        // label, raised by 2. It takes no touches, so taps reach the button's picture.
        eng::Text& label = Label(e, "Text", {0.0f, 2.0f}, size - glm::vec2(16.0f, 8.0f), fontSize, text);
        label.bold = true;
        label.bestFit = true; // a long word shrinks instead of leaving the button
        label.bestFitMinSize = 12;
    }
    return button;
}

// Finds the caption by its child name, so renaming "Text" in Button breaks this. A button made
// with empty text has no such child and gives null.
eng::Text* BrevantGUiKit::ButtonText(eng::Button& button) {
    eng::Entity* child = button.GetEntity().FindChild("Text");
    return child ? child->GetComponent<eng::Text>() : nullptr;
}

eng::Entity& BrevantGUiKit::PageRoot(eng::Entity& registry, const std::string& name, int sortingOrder) {
    BrevantGArt::RegisterAll();
    eng::Entity* e = eng::Entity::Create(name, &registry);
    // Switched off before any component is added. Whoever builds the page has to activate it once
    // it is complete.
    e->SetActive(false);
    e->AddComponent<eng::RectTransform>();
    e->AddComponent<eng::Canvas>().sortingOrder = sortingOrder;
    e->AddComponent<eng::CanvasGroup>();
    e->AddComponent<TAVIK::BrevantTAVIKRadiusRaycaster>();
    return *e;
}

eng::Image& BrevantGUiKit::DarkPanel(eng::Entity& page, float alpha) {
    eng::Entity* e = eng::Entity::Create("DarkPanel", &page);
    Stretch(*e);
    auto& image = e->AddComponent<eng::Image>();
    // A white sprite, so the tint below is the colour that is drawn.
    image.SetSprite("UI/White");
    image.color = glm::vec4(0.05f, 0.03f, 0.10f, alpha);
    image.raycastTarget = true; // catches the taps that would reach the battle below
    return image;
}

} // namespace Brevant
