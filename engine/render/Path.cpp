#include "engine/render/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Largest distance between a flattened curve and the true one, in pixels: well below what a
// coverage step of 1/255 can show.
constexpr float kTolerance = 0.05f;
constexpr int kMaxSegments = 4096;

float Radians(float degrees) { return degrees * (kPi / 180.0f); }

// Segments an arc needs so that each chord stays within the tolerance of the circle.
int ArcSegments(float radius, float sweepRad) {
    if (!(radius > kTolerance) || !std::isfinite(sweepRad)) return 1;
    const float step = 2.0f * std::acos(1.0f - kTolerance / radius);
    const float n = std::ceil(std::fabs(sweepRad) / step);
    return static_cast<int>(std::clamp(n, 1.0f, static_cast<float>(kMaxSegments)));
}

int CurveSegments(float secondDifference) {
    if (!std::isfinite(secondDifference)) return 1;
    const float n = std::ceil(std::sqrt(secondDifference / kTolerance));
    return static_cast<int>(std::clamp(n, 1.0f, static_cast<float>(kMaxSegments)));
}

bool NonNegativeFinite(float value) { return std::isfinite(value) && value >= 0.0f; }

} // namespace

Path Path::Rect(float x, float y, float width, float height) {
    return RoundedRect(x, y, width, height, 0.0f);
}

Path Path::RoundedRect(float x, float y, float width, float height, float radius) {
    Path path;
    if (!NonNegativeFinite(width) || !NonNegativeFinite(height) || !std::isfinite(radius)) {
        Log::Warning(
            "Path::RoundedRect: width, height and radius must be finite and width and "
            "height not negative; the path is empty");
        return path;
    }
    if (radius < 0.0f) {
        Log::Warning("Path::RoundedRect: negative corner radius; corners stay square");
        radius = 0.0f;
    }
    if (width == 0.0f || height == 0.0f) return path;
    const float r = std::min(radius, 0.5f * std::min(width, height));
    if (r <= 0.0f) {
        path.MoveTo({x, y}).LineTo({x + width, y}).LineTo({x + width, y + height});
        return path.LineTo({x, y + height}).Close();
    }
    // Clockwise on screen from the top-right corner; Arc joins the corners with the sides.
    path.Arc({x + width - r, y + r}, r, -90.0f, 90.0f);
    path.Arc({x + width - r, y + height - r}, r, 0.0f, 90.0f);
    path.Arc({x + r, y + height - r}, r, 90.0f, 90.0f);
    path.Arc({x + r, y + r}, r, 180.0f, 90.0f);
    return path.Close();
}

Path Path::Circle(float cx, float cy, float radius) { return Ellipse(cx, cy, radius, radius); }

Path Path::Ellipse(float cx, float cy, float radiusX, float radiusY) {
    Path path;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !NonNegativeFinite(radiusX) ||
        !NonNegativeFinite(radiusY)) {
        Log::Warning(
            "Path::Ellipse: centre and radii must be finite and radii not negative; the "
            "path is empty");
        return path;
    }
    if (radiusX == 0.0f || radiusY == 0.0f) return path;
    const int n = std::max(8, ArcSegments(std::max(radiusX, radiusY), 2.0f * kPi));
    const float step = 2.0f * kPi / static_cast<float>(n);
    // Chords cut inside the curve; pushing the vertices out a little gives the polygon the
    // ellipse's exact area, so small dots keep their weight.
    const float grow = std::sqrt(step / std::sin(step));
    Contour& contour = path.OpenContour({cx + radiusX * grow, cy});
    for (int i = 1; i < n; ++i) {
        const float a = step * static_cast<float>(i);
        contour.points.push_back({cx + radiusX * grow * std::cos(a), cy + radiusY * grow * std::sin(a)});
    }
    return path.Close();
}

Path Path::Star(float cx, float cy, float outerRadius, float innerRadius, int points, float rotationDeg) {
    Path path;
    if (points < 2 || !std::isfinite(cx) || !std::isfinite(cy) || !NonNegativeFinite(outerRadius) ||
        !NonNegativeFinite(innerRadius) || !std::isfinite(rotationDeg)) {
        Log::Warning(
            "Path::Star: needs at least 2 points, a finite centre and rotation and radii "
            "not negative (got " +
            std::to_string(points) + " points); the path is empty");
        return path;
    }
    const float half = kPi / static_cast<float>(points);
    const float first = Radians(rotationDeg) - 0.5f * kPi; // tip straight up at rotation 0
    for (int i = 0; i < 2 * points; ++i) {
        const float a = first + half * static_cast<float>(i);
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        path.LineTo({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return path.Close();
}

Path Path::Polygon(const std::vector<glm::vec2>& points) {
    Path path;
    if (points.size() < 3) {
        Log::Warning("Path::Polygon: needs at least 3 points (got " + std::to_string(points.size()) +
                     "); the path is empty");
        return path;
    }
    for (const glm::vec2& p : points) path.LineTo(p);
    return path.Close();
}

Path Path::Line(glm::vec2 from, glm::vec2 to) {
    Path path;
    path.MoveTo(from).LineTo(to);
    return path;
}

Path::Contour& Path::OpenContour(glm::vec2 start) {
    m_contours.push_back({{start}, false});
    return m_contours.back();
}

void Path::Append(glm::vec2 point) {
    if (m_contours.empty() || m_contours.back().closed) {
        OpenContour(point);
        return;
    }
    std::vector<glm::vec2>& points = m_contours.back().points;
    if (points.back() != point) points.push_back(point);
}

Path& Path::MoveTo(glm::vec2 point) {
    // A lone MoveTo followed by another MoveTo leaves nothing worth keeping.
    if (!m_contours.empty() && !m_contours.back().closed && m_contours.back().points.size() == 1)
        m_contours.back().points[0] = point;
    else
        OpenContour(point);
    return *this;
}

Path& Path::LineTo(glm::vec2 point) {
    Append(point);
    return *this;
}

Path& Path::QuadTo(glm::vec2 control, glm::vec2 point) {
    if (m_contours.empty() || m_contours.back().closed) OpenContour(control);
    const glm::vec2 p0 = m_contours.back().points.back();
    // A chord of a parametric step h strays at most |p0 - 2c + p1| h² / 4 from the curve.
    const int n = CurveSegments(glm::length(p0 - 2.0f * control + point) / 4.0f);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        Append(u * u * p0 + 2.0f * u * t * control + t * t * point);
    }
    return *this;
}

Path& Path::CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point) {
    if (m_contours.empty() || m_contours.back().closed) OpenContour(control1);
    const glm::vec2 p0 = m_contours.back().points.back();
    const float bend = std::max(glm::length(p0 - 2.0f * control1 + control2),
                                glm::length(control1 - 2.0f * control2 + point));
    const int n = CurveSegments(0.75f * bend);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        Append(u * u * u * p0 + 3.0f * u * u * t * control1 + 3.0f * u * t * t * control2 +
               t * t * t * point);
    }
    return *this;
}

Path& Path::Arc(glm::vec2 centre, float radius, float startDeg, float sweepDeg) {
    if (!std::isfinite(radius) || radius < 0.0f || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) {
        Log::Warning(
            "Path::Arc: radius and angles must be finite and the radius not negative; "
            "arc skipped");
        return *this;
    }
    const float start = Radians(startDeg);
    const float sweep = Radians(std::clamp(sweepDeg, -360.0f, 360.0f));
    const int n = ArcSegments(radius, sweep);
    for (int i = 0; i <= n; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(n);
        Append(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return *this;
}

Path& Path::Close() {
    if (m_contours.empty() || m_contours.back().closed) return *this;
    Contour& contour = m_contours.back();
    if (contour.points.size() > 1 && contour.points.back() == contour.points.front())
        contour.points.pop_back();
    contour.closed = true;
    return *this;
}

Path& Path::Add(const Path& other) {
    m_contours.insert(m_contours.end(), other.m_contours.begin(), other.m_contours.end());
    return *this;
}

Path& Path::Transform(const glm::mat3& affine) {
    for (Contour& contour : m_contours)
        for (glm::vec2& p : contour.points) p = glm::vec2(affine * glm::vec3(p, 1.0f));
    return *this;
}

Path& Path::Translate(glm::vec2 offset) {
    for (Contour& contour : m_contours)
        for (glm::vec2& p : contour.points) p += offset;
    return *this;
}

Path& Path::Scale(glm::vec2 factor, glm::vec2 origin) {
    for (Contour& contour : m_contours)
        for (glm::vec2& p : contour.points) p = origin + (p - origin) * factor;
    return *this;
}

Path& Path::Rotate(float degrees, glm::vec2 origin) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    for (Contour& contour : m_contours)
        for (glm::vec2& p : contour.points) {
            const glm::vec2 d = p - origin;
            p = origin + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        }
    return *this;
}

bool Path::Empty() const {
    for (const Contour& contour : m_contours)
        if (!contour.points.empty()) return false;
    return true;
}

bool Path::IsFinite() const {
    for (const Contour& contour : m_contours)
        for (const glm::vec2& p : contour.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

glm::vec4 Path::Bounds() const {
    constexpr float kBig = std::numeric_limits<float>::max();
    glm::vec2 lo(kBig);
    glm::vec2 hi(-kBig);
    for (const Contour& contour : m_contours)
        for (const glm::vec2& p : contour.points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    if (lo.x > hi.x) return glm::vec4(0.0f);
    return {lo.x, lo.y, hi.x, hi.y};
}

} // namespace eng
