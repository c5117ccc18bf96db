// Headless runs build depths only (no geometry). Hit tests read those depths, so for every
// graphic they must be exactly what the full render list build gives: canvas groups fading a
// branch out (also from above the canvas, and cut off by ignoreParentGroups), nested layers
// with their own sorting, switched-off branches and graphics, and a group that waits to be
// destroyed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/RenderList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneRenderer.h"

namespace {

using eng::Image;

class SceneDepthsTest : public draw_test::DrawTest {
protected:
    Image& MakeImage(eng::Entity* parent, const std::string& name) {
        auto& image = MakeRect(parent, name, {0, 0}, {40, 40})->AddComponent<Image>();
        m_images.push_back(&image);
        return image;
    }
    static eng::CanvasGroup& Group(Image& on, float alpha, bool ignoreParents = false) {
        auto& g = on.GetEntity().AddComponent<eng::CanvasGroup>();
        g.alpha = alpha;
        g.ignoreParentGroups = ignoreParents;
        return g;
    }
    std::vector<int> Depths() const {
        std::vector<int> out;
        for (const Image* image : m_images) out.push_back(image->Depth());
        return out;
    }
    std::vector<Image*> m_images;
};

TEST_F(SceneDepthsTest, DepthOnlyBuildMatchesTheFullBuild) {
    // A group above the canvas entity fades everything below it that does not ignore it.
    eng::Entity* stage = eng::Entity::Create("Stage");
    auto& stageGroup = stage->AddComponent<eng::CanvasGroup>();
    eng::Canvas& back = MakeCanvas("Back", 0);
    back.GetEntity().SetParent(stage, false);
    eng::Canvas& front = MakeCanvas("Front", 3);

    Image& a = MakeImage(&back.GetEntity(), "A");
    Image& a1 = MakeImage(&a.GetEntity(), "A1");
    Image& b = MakeImage(&back.GetEntity(), "B");
    Group(b, 0.0f);
    Image& b1 = MakeImage(&b.GetEntity(), "B1");
    Image& b2 = MakeImage(&b1.GetEntity(), "B2");
    Group(b2, 1.0f, true); // shows again under a faded parent
    Image& c = MakeImage(&back.GetEntity(), "C");
    Group(c, 0.5f);
    Group(c, 0.25f); // two groups on one entity multiply
    Image& nestedHost = MakeImage(&back.GetEntity(), "Nested");
    auto& nested = nestedHost.GetEntity().AddComponent<eng::Canvas>();
    nested.overrideSorting = true;
    nested.sortingOrder = 5;
    Image& n1 = MakeImage(&nestedHost.GetEntity(), "N1");
    Image& plain = MakeImage(&back.GetEntity(), "PlainNested");
    plain.GetEntity().AddComponent<eng::Canvas>(); // no own sorting: draws inside Back
    MakeImage(&plain.GetEntity(), "P1");
    Image& off = MakeImage(&back.GetEntity(), "Off");
    MakeImage(&off.GetEntity(), "OffChild");
    Image& disabled = MakeImage(&front.GetEntity(), "Disabled");
    MakeImage(&front.GetEntity(), "F1");
    Image& doomed = MakeImage(&front.GetEntity(), "DoomedGroup");
    eng::CanvasGroup& doomedGroup = Group(doomed, 0.0f);
    MakeImage(&doomed.GetEntity(), "UnderDoomed");

    struct Parts {
        eng::CanvasGroup *stage, *doomed;
        Image *off, *disabled, *a1, *n1;
    };
    Parts parts{&stageGroup, &doomedGroup, &off, &disabled, &a1, &n1};
    struct Case {
        const char* what;
        void (*change)(Parts&);
    };
    const Case cases[] = {
        {"as built", [](Parts&) {}},
        {"a branch and a graphic switched off",
         [](Parts& p) {
             p.off->GetEntity().SetActive(false);
             p.disabled->SetEnabled(false);
         }},
        {"the group above the canvas fades out", [](Parts& p) { p.stage->alpha = 0.0f; }},
        {"it comes back, disabled",
         [](Parts& p) {
             p.stage->alpha = 1.0f;
             p.stage->SetEnabled(false);
         }},
        {"a group waiting to be destroyed counts no more", [](Parts& p) { eng::Destroy(p.doomed); }},
        {"a graphic moves under another branch",
         [](Parts& p) { p.n1->GetEntity().SetParent(&p.a1->GetEntity(), false); }},
    };
    {
        // The scene really shows both sides: hidden branches and one shown again below them.
        eng::RenderList list;
        eng::SceneRenderer::Build(list);
        EXPECT_EQ(b.Depth(), -1);
        EXPECT_EQ(b1.Depth(), -1);
        EXPECT_GE(b2.Depth(), 0);
        EXPECT_GE(n1.Depth(), 0);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change(parts);
        eng::RenderList list;
        eng::SceneRenderer::Build(list);
        const std::vector<int> full = Depths();
        eng::SceneRenderer::BuildDepths(list);
        EXPECT_EQ(Depths(), full);
        EXPECT_TRUE(list.batches.empty());
    }
}

TEST_F(SceneDepthsTest, HeadlessNullRendererGetsDepthsButNoGeometry) {
    eng::Canvas& canvas = MakeCanvas("Canvas");
    Image& first = MakeImage(&canvas.GetEntity(), "First");
    Image& second = MakeImage(&canvas.GetEntity(), "Second");
    eng::NullRenderer headless(false);
    eng::SceneRenderer::Install(headless);
    Step();
    EXPECT_EQ(first.Depth(), 0);
    EXPECT_EQ(second.Depth(), 1);
    EXPECT_TRUE(eng::SceneRenderer::LastList().batches.empty());
    second.GetEntity().SetActive(false);
    Step();
    EXPECT_EQ(second.Depth(), -1) << "a graphic no longer drawn loses its depth";
}

} // namespace
