// Where a software window redraws: the rectangles FrameDamage finds between two frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/SdlQuads.h"

namespace {

using eng::FrameDamage;
using eng::RenderList;

// Feeds pairs of frames to a FrameDamage and checks which rectangles come back. Scenes are built
// as a RenderList in screen points with y up; Frames turns them into SDL vertices for Update, and
// the answers are compared in SDL pixels with y down. FrameDamage remembers the frame before, so a
// test calls Next once to set that frame and again for the answer it examines. Expectations run
// both ways: Covers demands that a changed area is redrawn, Touches finds redrawing where nothing
// changed.
constexpr int kW = 200;
constexpr int kH = 100;
const glm::vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// A quad at x0..x1, y0..y1 in screen points (bottom-left, y up).
void Quad(RenderList& list, const std::shared_ptr<const eng::PixelImage>& image, float x0, float y0, float x1,
          float y1, glm::vec4 colour = {1, 1, 1, 1}) {
    const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    list.AddQuad(image, false, corners, kUv, colour);
}

// A fan of four triangles around (cx, cy): SDL may copy pairs of them as a rectangle of its own.
void Fan(RenderList& list, const std::shared_ptr<const eng::PixelImage>& image, float cx, float cy, float r) {
    eng::RenderBatch& batch = list.BatchFor(image, false);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    // Centre first, then five rim points clockwise from the top. They cover a half to the right of
    // the centre: (100, 50) with r = 30 spans x 100..130 and y 20..80.
    const glm::vec2 points[6] = {{cx, cy},     {cx, cy + r},     {cx + r, cy + r},
                                 {cx + r, cy}, {cx + r, cy - r}, {cx, cy - r}};
    for (const glm::vec2& p : points) batch.vertices.push_back({p, {0.5f, 0.5f}, {1, 1, 1, 1}});
    // Triangles (0,1,2), (0,2,3), (0,3,4) and (0,4,5), counted from base; the first two make up
    // the upper square and the last two the lower one.
    for (std::uint32_t i = 1; i + 1 < 6; ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + i);
        batch.indices.push_back(base + i + 1);
    }
}

// Converts a list as the renderer does and hands it to the damage.
class Frames {
public:
    // The batches point into list and m_vertices, so both must stay alive and unchanged during
    // Update.
    const std::vector<SDL_Rect>& Next(const RenderList& list) {
        // Sized before the loop because each DamageBatch keeps a pointer to its entry; growing the
        // outer vector later could move the entries and leave those pointers dangling.
        m_vertices.resize(list.batches.size());
        std::vector<eng::DamageBatch> batches;
        for (std::size_t b = 0; b < list.batches.size(); ++b) {
            eng::ToSdlVertices(list.batches[b], kH, m_vertices[b]);
            batches.push_back(
                {list.batches[b].texture, list.batches[b].grey, &m_vertices[b], &list.batches[b].indices});
        }
        const SDL_Color clear{eng::ToByte(list.clearColor.r), eng::ToByte(list.clearColor.g),
                              eng::ToByte(list.clearColor.b), 255};
        return damage.Update(batches, clear, kW, kH);
    }
    FrameDamage damage;

private:
    std::vector<std::vector<SDL_Vertex>> m_vertices;
};

// True when a single rectangle holds the whole box; two that cover it between them do not count.
bool Covers(const std::vector<SDL_Rect>& rects, SDL_Rect box) {
    for (const SDL_Rect& r : rects)
        if (box.x >= r.x && box.y >= r.y && box.x + box.w <= r.x + r.w && box.y + box.h <= r.y + r.h)
            return true;
    return false;
}

bool Touches(const std::vector<SDL_Rect>& rects, SDL_Rect box) {
    for (const SDL_Rect& r : rects)
        if (SDL_HasIntersection(&r, &box)) return true;
    return false;
}

// SDL rectangles (top-left origin) of a quad given in screen points.
SDL_Rect Pixels(float x0, float y0, float x1, float y1) {
    // The top edge y1 becomes the SDL y: Pixels(170, 80, 190, 95) gives x 170, y 100 - 95 = 5, 20
    // wide and 15 high. The casts cut off fractions, so callers pass whole numbers.
    return {static_cast<int>(x0), kH - static_cast<int>(y1), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

class FrameDamageTest : public ::testing::Test {
protected:
    std::shared_ptr<const eng::PixelImage> m_a = std::make_shared<eng::PixelImage>(4, 4);
    std::shared_ptr<const eng::PixelImage> m_b = std::make_shared<eng::PixelImage>(4, 4);
    Frames m_frames;
    const SDL_Rect m_whole{0, 0, kW, kH};

    // Ten quads in a row along the bottom and one far up on the right.
    RenderList Scene() {
        RenderList list;
        // Quads are 10 wide with gaps of 5: the first spans x 10..20, the last 145..155. The cases
        // below rely on this row being the front batch and the far quad the back one.
        for (int i = 0; i < 10; ++i) Quad(list, m_a, 10.0f + 15.0f * i, 5, 20.0f + 15.0f * i, 15);
        Quad(list, m_b, 170, 80, 190, 95);
        return list;
    }
};

TEST_F(FrameDamageTest, TheFirstFrameAndAnUnchangedOneAreAllAndNothing) {
    const RenderList list = Scene();
    const auto first = m_frames.Next(list);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&first[0], &m_whole));
    EXPECT_TRUE(m_frames.Next(list).empty());
}

TEST_F(FrameDamageTest, AllOfTheFrameWhenItLostItsPixelsOrTheClearColourChanged) {
    m_frames.Next(Scene());
    m_frames.damage.Invalidate();
    auto rects = m_frames.Next(Scene());
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&rects[0], &m_whole));

    RenderList darker = Scene();
    darker.clearColor = {0, 0, 0, 1};
    rects = m_frames.Next(darker);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&rects[0], &m_whole));
}

TEST_F(FrameDamageTest, OnlyWhereSomethingMovedAppearedOrWentAway) {
    struct Case {
        const char* name;
        void (*change)(RenderList&, const std::shared_ptr<const eng::PixelImage>&);
        std::vector<SDL_Rect> damaged;   // must be redrawn
        std::vector<SDL_Rect> untouched; // must not be
    };
    const Case cases[] = {
        {"the far quad moves",
         [](RenderList& l, const std::shared_ptr<const eng::PixelImage>&) {
             for (auto& v : l.batches.back().vertices) v.position.x -= 40;
         },
         {Pixels(170, 80, 190, 95), Pixels(130, 80, 150, 95)},
         {Pixels(10, 5, 20, 15)}},
        {"the far quad changes tint",
         [](RenderList& l, const std::shared_ptr<const eng::PixelImage>&) {
             for (auto& v : l.batches.back().vertices) v.color.a = 0.5f;
         },
         {Pixels(170, 80, 190, 95)},
         {Pixels(10, 5, 20, 15), Pixels(145, 5, 155, 15)}},
        {"a quad is added amid the row",
         [](RenderList& l, const std::shared_ptr<const eng::PixelImage>& image) {
             RenderList added;
             // Rebuilds the row with a quad inserted before the sixth, which shifts the later
             // quads' vertices by four. Quads that are merely stored elsewhere must not count as
             // changed.
             for (int i = 0; i < 10; ++i) {
                 if (i == 5) Quad(added, image, 80, 40, 100, 60);
                 Quad(added, image, 10.0f + 15.0f * i, 5, 20.0f + 15.0f * i, 15);
             }
             added.batches.push_back(l.batches.back());
             l = added;
         },
         {Pixels(80, 40, 100, 60)},
         {Pixels(10, 5, 20, 15), Pixels(145, 5, 155, 15), Pixels(170, 80, 190, 95)}},
        {"a quad of the row goes away",
         [](RenderList& l, const std::shared_ptr<const eng::PixelImage>&) {
             eng::RenderBatch& row = l.batches.front();
             // Vertices 12..15 are the fourth quad, at x 55..65. Dropping the last six indices
             // instead of that quad's own keeps the rest valid: nine quads then use vertices
             // 0..35.
             row.vertices.erase(row.vertices.begin() + 12, row.vertices.begin() + 16);
             row.indices.resize(row.indices.size() - 6);
         },
         {Pixels(55, 5, 65, 15)},
         {Pixels(10, 5, 20, 15), Pixels(170, 80, 190, 95)}},
        {"moving less than a pixel draws nothing new",
         [](RenderList& l, const std::shared_ptr<const eng::PixelImage>&) {
             // The edges go to 170.25 and 190.25, still short of the pixel centres at .5, so the
             // same pixels are covered.
             for (auto& v : l.batches.back().vertices) v.position.x += 0.25f;
         },
         {},
         {Pixels(170, 80, 190, 95)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        frames.Next(Scene());
        RenderList next = Scene();
        c.change(next, m_a);
        const auto rects = frames.Next(next);
        for (const SDL_Rect& d : c.damaged) EXPECT_TRUE(Covers(rects, d)) << d.x << "," << d.y;
        for (const SDL_Rect& u : c.untouched) EXPECT_FALSE(Touches(rects, u)) << u.x << "," << u.y;
    }
}

TEST_F(FrameDamageTest, APieceSdlMayCopyAsARectangleIsNeverCut) {
    auto scene = [&](float x) {
        RenderList list;
        Fan(list, m_b, 100, 50, 30);
        Quad(list, m_a, x, 40, x + 10, 60);
        return list;
    };
    // The quad changes just x 92..104, of which the fan shares 100..104, yet the fan must be
    // redrawn as one piece.
    m_frames.Next(scene(92));
    const auto rects = m_frames.Next(scene(94)); // the quad moves on the fan's left edge
    EXPECT_FALSE(Covers(rects, m_whole));
    EXPECT_TRUE(Covers(rects, Pixels(100, 20, 130, 80))) << "the whole fan";
}

TEST_F(FrameDamageTest, ScatteredChangesStayWithinTheRectangleLimit) {
    auto scene = [&](float dy) {
        RenderList list;
        for (int i = 0; i < 30; ++i) {
            // Neighbours alternate between y 10 and 70, and the move of 3 exceeds their height of
            // 2, so old and new places stay apart: 60 small areas in all.
            const float x = 2.0f + 6.5f * i, y = (i % 2 ? 10.0f : 70.0f) + dy;
            Quad(list, m_a, x, y, x + 2, y + 2);
        }
        return list;
    };
    m_frames.Next(scene(0));
    const auto rects = m_frames.Next(scene(3));
    EXPECT_FALSE(rects.empty());
    EXPECT_LE(rects.size(), FrameDamage::kMaxRects);
}

} // namespace
