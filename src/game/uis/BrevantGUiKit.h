#pragma once
// Small builders the menu layouts share: rects, pictures, labels, buttons and page roots in the
// house look. Every layout of the game's pages is written with these, so buttons look and touch
// alike everywhere.

#include <string>

#include <glm/glm.hpp>

namespace eng {
class Button;
class Entity;
class Image;
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGUiKit {
public:
    /// Text colours of the house: dark ink on panels, light on buttons and over the battle.
    static constexpr glm::vec4 INK{0.24f, 0.16f, 0.10f, 1.0f};
    static constexpr glm::vec4 LIGHT{1.0f, 0.98f, 0.92f, 1.0f};
    static constexpr glm::vec4 DISABLED{0.62f, 0.58f, 0.55f, 1.0f};
    static constexpr glm::vec4 GOLD{1.0f, 0.83f, 0.30f, 1.0f};

    /// A fixed-size rect: anchor and pivot in the parent, position from the anchor.
    static eng::RectTransform& Rect(eng::Entity& e, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                                    glm::vec2 size);
    /// A rect stretched over the whole parent.
    static eng::RectTransform& Stretch(eng::Entity& e);
    /// A child node with a centred rect.
    static eng::Entity& Node(eng::Entity& parent, const std::string& name, glm::vec2 pos = glm::vec2(0.0f),
                             glm::vec2 size = glm::vec2(0.0f));
    /// A centred picture that takes no touches. Nine-sliced when `sliced`.
    static eng::Image& Picture(eng::Entity& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 pos, glm::vec2 size, bool sliced = false);
    /// A centred, outlined label that takes no touches.
    static eng::Text& Label(eng::Entity& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                            int fontSize, const std::string& text = std::string(), glm::vec4 color = LIGHT);
    /// A button: the entity is named `name` (menus act on that name), a nine-sliced picture, the
    /// radius touch helper and, when `text` is not empty, a bold label child named "Text".
    static eng::Button& Button(eng::Entity& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 pos, glm::vec2 size, const std::string& text = std::string(),
                               int fontSize = 28);
    /// The label child of a button made by Button(), or null.
    static eng::Text* ButtonText(eng::Button& button);
    /// A page root below the page registry: its own layer with `sortingOrder`, a group and the
    /// radius raycaster; built inactive so the page wakes with its references in place.
    static eng::Entity& PageRoot(eng::Entity& registry, const std::string& name, int sortingOrder);
    /// The dark full-screen backdrop of a dialog page ("DarkPanel": it makes the page modal).
    static eng::Image& DarkPanel(eng::Entity& page, float alpha = 0.6f);
};

} // namespace Brevant
