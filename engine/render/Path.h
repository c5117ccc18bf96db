#pragma once
// A 2D shape as contours of straight segments, in pixel coordinates (x right, y down, as in
// PixelImage). Curves are flattened when they are added, finely enough that the polygon never
// strays more than a twentieth of a pixel from the true curve. Angles are in degrees and turn
// clockwise on screen (0° points right, 90° points down).

#include <glm/glm.hpp>

#include <vector>

namespace eng {

/// Which points a fill covers where contours overlap or nest.
enum class FillRule {
    NonZero, ///< inside where the winding number is not zero (overlaps stay filled)
    EvenOdd, ///< inside where an odd number of edges lies to one side (nested contours cut holes)
};

class Path {
public:
    /// One run of connected points; a closed contour joins its last point back to its first.
    struct Contour {
        std::vector<glm::vec2> points;
        bool closed = false;
    };

    /// Axis-aligned rectangle (x, y, width, height) with its corners rounded by one radius.
    static Path RoundedRect(float x, float y, float width, float height, float radius);
    /// Axis-aligned rectangle.
    static Path Rect(float x, float y, float width, float height);
    /// Circle around a centre.
    static Path Circle(float cx, float cy, float radius);
    /// Axis-aligned ellipse around a centre.
    static Path Ellipse(float cx, float cy, float radiusX, float radiusY);
    /// Star of `points` tips on the outer radius with valleys on the inner radius; rotation 0
    /// puts a tip straight up.
    static Path Star(float cx, float cy, float outerRadius, float innerRadius, int points,
                     float rotationDeg = 0.0f);
    /// Closed polygon through the points (convex, concave or self-intersecting).
    static Path Polygon(const std::vector<glm::vec2>& points);
    /// Open segment from a to b; stroking it gives a thick line with round caps.
    static Path Line(glm::vec2 from, glm::vec2 to);

    /// Starts a new contour at a point.
    Path& MoveTo(glm::vec2 point);
    /// Adds a straight segment (starts a contour there when none is open).
    Path& LineTo(glm::vec2 point);
    /// Adds a quadratic Bézier curve.
    Path& QuadTo(glm::vec2 control, glm::vec2 point);
    /// Adds a cubic Bézier curve.
    Path& CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point);
    /// Adds a circular arc, joined by a straight segment to the open contour if there is one.
    Path& Arc(glm::vec2 centre, float radius, float startDeg, float sweepDeg);
    /// Closes the open contour.
    Path& Close();
    /// Appends another path's contours (e.g. a hole with FillRule::EvenOdd).
    Path& Add(const Path& other);

    /// Applies an affine transform (column-major, as glm) to every point.
    Path& Transform(const glm::mat3& affine);
    Path& Translate(glm::vec2 offset);
    /// Scales about an origin; a negative factor mirrors (opponents face the other way).
    Path& Scale(glm::vec2 factor, glm::vec2 origin = glm::vec2(0.0f));
    Path& Rotate(float degrees, glm::vec2 origin = glm::vec2(0.0f));

    Path& SetFillRule(FillRule rule) {
        m_rule = rule;
        return *this;
    }
    FillRule GetFillRule() const { return m_rule; }

    const std::vector<Contour>& Contours() const { return m_contours; }
    /// True when the path has no points.
    bool Empty() const;
    /// True when every point is a finite number.
    bool IsFinite() const;
    /// (minX, minY, maxX, maxY) over all points; zero for an empty path.
    glm::vec4 Bounds() const;

private:
    Contour& OpenContour(glm::vec2 start);
    void Append(glm::vec2 point);

    std::vector<Contour> m_contours;
    FillRule m_rule = FillRule::NonZero;
};

} // namespace eng
