#include "engine/render/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

glm::vec4 Premultiply(Rgba8 c) {
    const float a = static_cast<float>(c.a) / 255.0f;
    return {static_cast<float>(c.r) / 255.0f * a, static_cast<float>(c.g) / 255.0f * a,
            static_cast<float>(c.b) / 255.0f * a, a};
}

std::uint8_t ToByte(float unit) {
    return static_cast<std::uint8_t>(std::clamp(unit * 255.0f + 0.5f, 0.0f, 255.0f));
}

Rgba8 Unpremultiply(const glm::vec4& p) {
    if (p.a <= 0.0f) return Rgba8::Transparent();
    const float inv = 1.0f / p.a;
    return {ToByte(p.r * inv), ToByte(p.g * inv), ToByte(p.b * inv), ToByte(p.a)};
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

Paint::Paint(Rgba8 colour) : m_colour(colour) {}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, std::vector<GradientStop> stops) {
    return Gradient(Kind::Linear, from, to, 0.0f, std::move(stops), "Paint::Linear");
}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, Rgba8 fromColour, Rgba8 toColour) {
    return Linear(from, to, {{0.0f, fromColour}, {1.0f, toColour}});
}

Paint Paint::Radial(glm::vec2 centre, float radius, std::vector<GradientStop> stops) {
    return Gradient(Kind::Radial, centre, centre, radius, std::move(stops), "Paint::Radial");
}

Paint Paint::Radial(glm::vec2 centre, float radius, Rgba8 innerColour, Rgba8 outerColour) {
    return Radial(centre, radius, {{0.0f, innerColour}, {1.0f, outerColour}});
}

Paint Paint::Gradient(Kind kind, glm::vec2 a, glm::vec2 b, float radius, std::vector<GradientStop> stops,
                      const char* what) {
    const std::size_t given = stops.size();
    stops.erase(std::remove_if(stops.begin(), stops.end(),
                               [](const GradientStop& s) { return !std::isfinite(s.offset); }),
                stops.end());
    if (stops.size() != given)
        Log::Warning(std::string(what) + ": stops with a non-finite offset are left out");
    if (stops.empty()) {
        Log::Warning(std::string(what) + ": no colour stops; paints transparent");
        return Paint(Rgba8::Transparent());
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& l, const GradientStop& r) { return l.offset < r.offset; });

    float scale = 0.0f;
    if (kind == Kind::Linear) {
        const glm::vec2 d = b - a;
        const float lengthSq = glm::dot(d, d);
        if (Finite(a) && Finite(b) && lengthSq > 0.0f && std::isfinite(lengthSq)) scale = 1.0f / lengthSq;
    } else if (Finite(a) && std::isfinite(radius) && radius > 0.0f) {
        scale = 1.0f / radius;
    }
    if (scale <= 0.0f) {
        Log::Warning(std::string(what) +
                     ": the gradient has no length (or a non-finite one); paints its last colour");
        return Paint(stops.back().colour);
    }

    Paint paint;
    paint.m_kind = kind;
    paint.m_a = a;
    paint.m_b = b;
    paint.m_scale = scale;
    for (const GradientStop& s : stops)
        paint.m_stops.push_back({std::clamp(s.offset, 0.0f, 1.0f), Premultiply(s.colour)});
    paint.m_colour = stops.back().colour;
    paint.m_table.resize(kTableSize);
    for (int i = 0; i < kTableSize; ++i)
        paint.m_table[static_cast<std::size_t>(i)] =
            paint.AtOffset(static_cast<float>(i) / static_cast<float>(kTableSize - 1));
    return paint;
}

Rgba8 Paint::At(glm::vec2 point) const {
    float t = 0.0f;
    switch (m_kind) {
    case Kind::Solid: return m_colour;
    case Kind::Linear: t = glm::dot(point - m_a, m_b - m_a) * m_scale; break;
    case Kind::Radial: t = glm::length(point - m_a) * m_scale; break;
    }
    // The negated test sends NaN to the start.
    if (!(t > 0.0f)) return m_table.front();
    if (t >= 1.0f) return m_table.back();
    const auto index = static_cast<std::size_t>(t * static_cast<float>(kTableSize - 1) + 0.5f);
    return m_table[index];
}

Rgba8 Paint::AtOffset(float t) const {
    if (!(t > m_stops.front().offset)) return Unpremultiply(m_stops.front().premultiplied);
    for (std::size_t i = 1; i < m_stops.size(); ++i) {
        const Stop& hi = m_stops[i];
        if (t > hi.offset) continue;
        const Stop& lo = m_stops[i - 1];
        const float span = hi.offset - lo.offset;
        const float f = span > 0.0f ? (t - lo.offset) / span : 1.0f;
        return Unpremultiply(glm::mix(lo.premultiplied, hi.premultiplied, f));
    }
    return Unpremultiply(m_stops.back().premultiplied);
}

} // namespace eng
