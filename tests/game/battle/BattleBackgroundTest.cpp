// Parallax layers (centred on the camera, scrolled by the camera, raised while the board is up)
// and the background shown for each battle.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/BrevantGBattleArt.h"
#include "game/battle/BattleFxFixture.h"
#include "game/battle/BrevantGBGBattleMapHandler.h"
#include "game/battle/BrevantGParalaxBG.h"
#include "support/ClearSprites.h"

namespace {

using Brevant::BrevantGBattleArt;
using Brevant::BrevantGBGBattleMapHandler;
using Brevant::BrevantGLevelManager;
using Brevant::BrevantGParalaxBG;
using PA = Brevant::BrevantGPlayerAmountManager;

// Builds layers by hand around one registered test picture, so the expected positions and offsets
// follow from round numbers instead of from the game's own art.
class ParallaxTest : public battle_fx_test::BattleFxTest {
protected:
    void SetUp() override {
        BattleFxTest::SetUp();
        // Clearing has to come before the drawing below, which registers the picture the layers
        // look up by name.
        testing_support::ClearSprites();
        // A ten-unit-wide picture, as the battle's layers are.
        eng::SpriteOptions options;
        // 100 pixels at 10 per unit give a width of 10 units; the 5.0 half-widths and the modulus
        // of 10 in the tests rest on this.
        options.pixelsPerUnit = 10.0f;
        eng::SpriteFactory::Draw(
            "Test/Layer", 100, 20, [](eng::VectorPainter&) {}, options);
    }

    // The position is set and the tile attached before the parallax component is added, because
    // the component takes its resting position into m_orgLPos on creation. m_paralax is assigned
    // afterwards, so it has to be read later than that, when a frame runs. The returned pointer
    // belongs to the entity.
    BrevantGParalaxBG* MakeLayer(glm::vec2 paralax, glm::vec3 localPos = {0.0f, -1.0f, 5.0f}) {
        eng::Entity* layer = eng::Entity::Create("Layer");
        layer->GetTransform().SetLocalPosition(localPos);
        eng::Entity* tile = eng::Entity::Create("Tile", layer);
        tile->AddComponent<eng::SpriteRenderer>().SetSprite("Test/Layer");
        auto& bg = layer->AddComponent<BrevantGParalaxBG>();
        bg.m_paralax = paralax;
        return &bg;
    }

    // Only x varies. The layers follow on the next Step, not at the moment of the call.
    void MoveCamera(float x) { m_camera->GetTransform().SetPosition({x, 0.0f, -10.0f}); }

    // World x of every drawn copy of the layer's picture.
    static std::vector<float> PictureXs(const BrevantGParalaxBG& bg) {
        std::vector<float> xs;
        // Disabled renderers and those without a sprite are not counted as drawn copies. The order
        // is that of the component search, and callers use the first entry as their reference
        // copy.
        for (auto* r : bg.GetEntity().GetComponentsInChildren<eng::SpriteRenderer>())
            if (r->Enabled() && r->sprite) xs.push_back(r->GetTransform().Position().x);
        return xs;
    }
};

// The offset is measured in picture widths: with the camera at 26 and a factor of 0.5 it is 26 *
// 0.1 * 0.5 = 1.3. A factor of 1 gives no scroll, and a factor of 0 gives the full 2.6.
TEST_F(ParallaxTest, ALayerStaysOnTheCameraAndScrollsByItsFactor) {
    for (float p : {0.0f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE("paralax.x = " + std::to_string(p));
        BrevantGParalaxBG* bg = MakeLayer({p, 0.0f});
        // Checked before any frame has run, so the resting position must be known from creation.
        EXPECT_EQ(bg->m_orgLPos, glm::vec3(0.0f, -1.0f, 5.0f));
        for (float camX : {0.0f, 3.0f, -7.5f, 26.0f}) {
            SCOPED_TRACE("camera x = " + std::to_string(camX));
            MoveCamera(camX);
            Step();
            EXPECT_FLOAT_EQ(bg->GetTransform().Position().x, camX);
            EXPECT_EQ(bg->GetTransform().LocalPosition().y, -1.0f) << "no level manager: no rise";
            EXPECT_FLOAT_EQ(bg->GetTextureOffset().x, camX * 0.1f * (1.0f - p));
            EXPECT_EQ(bg->GetTextureOffset().y, 0.0f);
        }
        // The old layer is destroyed and a frame is run before the next factor makes its own
        // layer.
        eng::Destroy(&bg->GetEntity());
        Step();
    }
}

TEST_F(ParallaxTest, TheRepeatedPictureCoversTheViewAndTheGroundLayerIsFixedToTheWorld) {
    BrevantGParalaxBG* ground = MakeLayer({0.0f, 0.0f});
    BrevantGParalaxBG* sky = MakeLayer({1.0f, 0.0f});
    // Half the view's height times the portrait aspect: 5 * 540 / 960 = 2.8125 units to each side
    // of the camera.
    const float halfView = 5.0f * 540.0f / 960.0f;
    float groundPhase = 0.0f;
    bool first = true;
    // 4.99 and 5.01 lie on either side of half a picture width, and the negative value checks
    // scrolling to the left.
    for (float camX : {0.0f, 1.3f, 4.99f, 5.01f, -12.4f, 31.7f}) {
        SCOPED_TRACE("camera x = " + std::to_string(camX));
        MoveCamera(camX);
        Step();
        for (BrevantGParalaxBG* bg : {ground, sky}) {
            std::vector<float> xs = PictureXs(*bg);
            ASSERT_EQ(xs.size(), 3u);
            float left = 1e9f;
            float right = -1e9f;
            for (float x : xs) {
                // A copy reaches 5 units to each side of its centre. The outermost edges must
                // enclose the view; gaps between copies are not looked for here.
                left = std::min(left, x - 5.0f);
                right = std::max(right, x + 5.0f);
            }
            EXPECT_LE(left, camX - halfView);
            EXPECT_GE(right, camX + halfView);
        }
        // A ten-unit picture scrolled by a tenth of the camera's x stands still in the world.
        float phase = std::fmod(PictureXs(*ground).front(), 10.0f);
        // fmod keeps the sign of its first argument: -12.4 gives -2.4, which becomes 7.6 here, so
        // phases from both sides of zero can be compared.
        if (phase < 0.0f) phase += 10.0f;
        // The first camera position supplies the phase that the later ones are held to.
        if (first) groundPhase = phase;
        first = false;
        // Phases lie on a circle of length 10, so the shorter way round counts: 9.9999 and 0.0001
        // differ by 0.0002, not by 9.9998.
        const float d = std::fabs(phase - groundPhase);
        EXPECT_NEAR(std::min(d, 10.0f - d), 0.0f, 1e-3f);
        // The sky never scrolls: its picture sits on the camera.
        EXPECT_NEAR(PictureXs(*sky).front(), camX, 1e-4f);
    }
}

TEST_F(ParallaxTest, ALayerRisesWhileTheBoardIsUp) {
    eng::Entity* manager = eng::Entity::Create("LevelManager");
    // The manager stays inactive while the component is added, which holds its start-up back until
    // the log capture is in place.
    manager->SetActive(false);
    auto& level = manager->AddComponent<BrevantGLevelManager>();
    {
        eng::LogCapture noCastles; // only the board's slide matters here
        manager->SetActive(true);
    }
    BrevantGParalaxBG* bg = MakeLayer({0.5f, 0.8f});
    Step();
    EXPECT_FLOAT_EQ(bg->GetTransform().LocalPosition().y, -1.0f) << "no board: slid away";
    float movFactor = 0.0f;
    // Captured by reference, so each new value in the loop below is what the layer sees on its
    // next frame.
    level.Links().boardMovFactor = [&movFactor] { return movFactor; };
    for (float f : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(f);
        movFactor = f;
        Step();
        // The rise is the y factor times the share of the slide still missing: f = 0 gives -1 +
        // 0.8 = -0.2, f = 0.25 gives -0.4, and f = 1 leaves the layer at -1.
        EXPECT_FLOAT_EQ(bg->GetTransform().LocalPosition().y, -1.0f + (1.0f - f) * 0.8f);
        EXPECT_EQ(bg->GetTransform().LocalPosition().z, 5.0f);
    }
}

class BattleMapTest : public battle_fx_test::BattleFxTest {
protected:
    void SetUp() override {
        BattleFxTest::SetUp();
        // The sprites are cleared before the handler is created, so a picture found later was
        // drawn during the test.
        testing_support::ClearSprites();
        m_handler = BrevantGBGBattleMapHandler::Create(nullptr);
    }
    // Writes the index straight to the store and then drops the cached values, so the next read of
    // the current battle sees the new number.
    static void SetBattle(int index) {
        eng::Prefs::SetInt(PA::CURR_BATTLE, index);
        PA::ForgetCache();
    }
    BrevantGBGBattleMapHandler* m_handler = nullptr;
};

TEST_F(BattleMapTest, EachBattleShowsExactlyItsOwnWorld) {
    ASSERT_EQ(m_handler->m_bgs.size(), 5u);
    EXPECT_EQ(m_handler->ActiveIndex(), -1) << "hidden until asked";
    std::vector<std::string> pictures;
    for (int battle = 0; battle < 5; ++battle) {
        SCOPED_TRACE(battle);
        SetBattle(battle);
        // Pictures are drawn when a world is first shown.
        EXPECT_FALSE(eng::SpriteRegistry::Has(BrevantGBattleArt::LayerSprite(battle, 0)));
        m_handler->UpdateBGMap();
        Step();
        EXPECT_EQ(m_handler->ActiveIndex(), battle);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_handler->m_bgs[static_cast<std::size_t>(i)]->ActiveSelf(), i == battle);
        eng::Entity* bg = m_handler->m_bgs[static_cast<std::size_t>(battle)].Get();
        const auto layers = bg->GetComponentsInChildren<BrevantGParalaxBG>();
        EXPECT_GE(layers.size(), 3u);
        // Sprite names carry their world's name, which lets the test tell whose art a layer uses.
        const std::string prefix = std::string("BG/") + BrevantGBattleArt::WorldName(battle) + "/";
        for (const BrevantGParalaxBG* layer : layers) {
            const eng::SpriteRenderer* r = layer->m_spriteRenderer.Get();
            ASSERT_NE(r, nullptr);
            ASSERT_NE(r->sprite, nullptr);
            // rfind with a start position of 0 can match only at the beginning, so a result of 0
            // means the name starts with the prefix.
            EXPECT_EQ(r->sprite->name.rfind(prefix, 0), 0u) << r->sprite->name;
            EXPECT_FLOAT_EQ(r->LocalSize().x, BrevantGBattleArt::LAYER_WIDTH);
            pictures.push_back(r->sprite->name);
        }
        // Back to front: each layer draws over the one behind it.
        for (std::size_t i = 1; i < layers.size(); ++i)
            EXPECT_LT(layers[i - 1]->m_spriteRenderer->sortingOrder,
                      layers[i]->m_spriteRenderer->sortingOrder);
    }
    // unique compares neighbours only, so the names are sorted first; it returns the end exactly
    // when no name occurs twice.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "every world has its own art";
}

TEST_F(BattleMapTest, ABattleBeyondTheArrayShowsNoneAndEmptyEntriesAreLeftAlone) {
    SetBattle(2);
    m_handler->UpdateBGMap();
    ASSERT_EQ(m_handler->ActiveIndex(), 2);

    m_handler->m_bgs.resize(2); // fewer backgrounds than battles
    SetBattle(4);
    m_handler->UpdateBGMap();
    EXPECT_EQ(m_handler->ActiveIndex(), -1);
    for (const auto& bg : m_handler->m_bgs) EXPECT_FALSE(bg->ActiveSelf());

    // The pointer is taken before the entry is emptied. The background is switched on first
    // because a handler that still reached it would switch it off for battle 0, and the last check
    // would notice.
    eng::Entity* second = m_handler->m_bgs[1].Get();
    second->SetActive(true);
    m_handler->m_bgs[1] = nullptr;
    SetBattle(0);
    m_handler->UpdateBGMap();
    EXPECT_EQ(m_handler->ActiveIndex(), 0);
    EXPECT_TRUE(second->ActiveSelf()) << "an empty entry is not touched";
}

TEST_F(BattleMapTest, TheLevelManagerShowsTheCurrentBattleAtSetUp) {
    SetBattle(3);
    eng::Entity* manager = eng::Entity::Create("LevelManager");
    manager->SetActive(false);
    auto& level = manager->AddComponent<BrevantGLevelManager>();
    // Must be set before activation, since start-up is when the manager uses it. The test neither
    // calls UpdateBGMap itself nor runs a frame.
    level.m_bgHandler = m_handler;
    eng::LogCapture noCastles; // only the map matters here
    manager->SetActive(true);
    EXPECT_EQ(m_handler->ActiveIndex(), 3);
}

} // namespace
