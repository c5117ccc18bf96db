#pragma once
// What a shape is filled or stroked with: one colour, or a linear or radial gradient through
// colour stops. Gradient positions are in the painter's pixel coordinates; beyond the first and
// last stop the end colours continue. Colours mix with their alpha weighted in, so a stop that
// fades to transparent never darkens the colour next to it.

#include <glm/glm.hpp>

#include <vector>

#include "engine/render/PixelImage.h"

namespace eng {

/// One colour on a gradient, at an offset from 0 (start) to 1 (end).
struct GradientStop {
    float offset = 0.0f;
    Rgba8 colour;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    /// A solid colour (implicit, so a colour can be passed wherever a paint is wanted).
    Paint(Rgba8 colour = Rgba8{});

    static Paint Solid(Rgba8 colour) { return Paint(colour); }
    /// Gradient along the line from `from` (offset 0) to `to` (offset 1).
    static Paint Linear(glm::vec2 from, glm::vec2 to, std::vector<GradientStop> stops);
    static Paint Linear(glm::vec2 from, glm::vec2 to, Rgba8 fromColour, Rgba8 toColour);
    /// Gradient from a centre (offset 0) out to a radius (offset 1).
    static Paint Radial(glm::vec2 centre, float radius, std::vector<GradientStop> stops);
    static Paint Radial(glm::vec2 centre, float radius, Rgba8 innerColour, Rgba8 outerColour);

    Kind GetKind() const { return m_kind; }
    /// The colour at a point (for a pixel, pass its centre).
    Rgba8 At(glm::vec2 point) const;

private:
    struct Stop {
        float offset;
        glm::vec4 premultiplied; // 0..1 channels, colour times alpha
    };
    static Paint Gradient(Kind kind, glm::vec2 a, glm::vec2 b, float radius, std::vector<GradientStop> stops,
                          const char* what);
    Rgba8 AtOffset(float t) const;

    // Colours at 256 evenly spaced offsets: finer than an 8-bit channel can step, and a look-up
    // per pixel instead of a search and a division.
    static constexpr int kTableSize = 256;

    Kind m_kind = Kind::Solid;
    Rgba8 m_colour;
    glm::vec2 m_a{0.0f};
    glm::vec2 m_b{0.0f};
    float m_scale = 0.0f; // 1 / length², or 1 / radius
    std::vector<Stop> m_stops;
    std::vector<Rgba8> m_table;
};

} // namespace eng
