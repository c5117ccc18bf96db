// The top bar: its currency bars and layout, the fly-to burst that credits a payment exactly once
// (on arrival, or at once when the bar goes away mid-flight), the counters that watch the
// progress store, and the wave meter. Frames are fixed 1/60 s steps.

#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/ui/PageTestScene.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGCoinText.h"
#include "game/uis/BrevantGCollectObjEntity.h"
#include "game/uis/BrevantGCollectedCoinText.h"
#include "game/uis/BrevantGExText.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGWaveMeter.h"
#include "support/TempDir.h"

namespace {

using Brevant::BrevantGCoinText;
using Brevant::BrevantGCollectedCoinText;
using Brevant::BrevantGCollectObjEntity;
using Brevant::BrevantGExText;
using Brevant::BrevantGPlayerAmountManager;
using Brevant::BrevantGTopBarHandler;
using Brevant::BrevantGWaveMeter;
using Brevant::Currency;

constexpr glm::vec2 kPayPoint{270.0f, 300.0f};
// Every flight ends well within this (burst 0.5 s, then a homing that tightens within 1/3 s).
constexpr int kMaxFlightFrames = 600;

class TopBarTest : public page_test::PageSceneTest {
protected:
    // The in-memory prefs keep the tests off any stored data on disk, and the cache is dropped
    // once the new store is open. Left in place, it could hand amounts of an earlier test to the
    // counters.
    void SetUp() override {
        PageSceneTest::SetUp();
        eng::Prefs::OpenInMemory();
        BrevantGPlayerAmountManager::ForgetCache();
    }
    // Size and safe area are global to the engine, so tests that change them need this reset, or
    // the next test would lay out its bar on their screen.
    void TearDown() override {
        eng::Screen::ClearSafeArea();
        eng::Screen::SetSize(540, 960);
        PageSceneTest::TearDown();
    }

    /// A screen canvas with a top bar of coins, diamonds and stars (and the wave meter) whose
    /// callback records every credit.
    BrevantGTopBarHandler& MakeBar(bool persistent = false, bool waveMeter = true) {
        eng::Entity* canvas = eng::Entity::Create("Page");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        if (persistent) eng::DontDestroyOnLoad(canvas);
        BrevantGTopBarHandler& bar = BrevantGTopBarHandler::Build(
            *canvas, {Currency::Coin, Currency::Diamond, Currency::Star}, waveMeter);
        // Credits go into m_credits instead of the store, one entry per call. The callback keeps a
        // pointer to the fixture, so a bar must not credit after the fixture is gone.
        bar.SetCallBack([this](int amount, Currency c) { m_credits.emplace_back(amount, c); });
        Step();
        return bar;
    }

    int Credited(Currency c = Currency::Coin) const {
        int sum = 0;
        for (const auto& [amount, currency] : m_credits)
            if (currency == c) sum += amount;
        return sum;
    }
    static int InFlight() {
        int sum = 0;
        for (const auto& f : BrevantGCollectObjEntity::AllFlying()) sum += f.amount;
        return sum;
    }
    /// Steps until nothing flies; the frames it took.
    static int StepUntilLanded(const BrevantGTopBarHandler& bar) {
        // The cap, 10 s of frames, stops a flight that never lands from hanging the run. Reaching
        // it raises no failure here, so callers check the credits or IsCollecting afterwards.
        int frames = 0;
        while (bar.IsCollecting() && frames < kMaxFlightFrames) {
            Step();
            ++frames;
        }
        return frames;
    }

    std::vector<std::pair<int, Currency>> m_credits;
};

TEST_F(TopBarTest, ABurstSplitsTheAmountAndCreditsItExactlyOnceOnArrival) {
    struct Case {
        int amount;
        int icons;
        int share;     // what every icon but the last carries
        int lastShare; // what the last one carries
    };
    // At most 150 icons fly in these cases. Each carries the amount divided by the icon count,
    // rounded down, and the last takes what remains: 400 over 150 icons gives 149 times 2 = 298
    // and leaves 102; 1000 gives 149 times 6 = 894 and leaves 106.
    const std::vector<Case> cases = {
        {1, 1, 1, 1},     {5, 5, 1, 1},       {150, 150, 1, 1},
        {151, 150, 1, 2}, {400, 150, 2, 102}, {1000, 150, 6, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        // The scene goes first, then the record: a bar that goes away settles its flying icons
        // through the callback, and clearing earlier could leave such credits in the new case's
        // sum.
        ResetScene();
        m_credits.clear();
        BrevantGTopBarHandler& bar = MakeBar();
        BrevantGCollectObjEntity* coins = bar.CollectCurrency(Currency::Coin, c.amount, kPayPoint);
        ASSERT_EQ(coins, bar.GetCollectHandler(Currency::Coin));

        const auto flying = BrevantGCollectObjEntity::AllFlying();
        ASSERT_EQ(static_cast<int>(flying.size()), c.icons);
        for (std::size_t i = 0; i < flying.size(); ++i) {
            EXPECT_EQ(flying[i].currency, Currency::Coin);
            EXPECT_EQ(flying[i].amount, i + 1 == flying.size() ? c.lastShare : c.share) << "icon " << i;
        }
        EXPECT_TRUE(bar.IsCollecting());
        EXPECT_TRUE(m_credits.empty()) << "nothing is credited at the start";

        StepUntilLanded(bar);
        EXPECT_FALSE(bar.IsCollecting());
        EXPECT_EQ(Credited(), c.amount);
        EXPECT_EQ(static_cast<int>(m_credits.size()), c.icons) << "one credit per icon, on its arrival";
        EXPECT_EQ(coins->m_marker->ChildCount(), 1) << "only the hidden template stays below the marker";
        Step(30);
        EXPECT_EQ(Credited(), c.amount) << "and never again";
    }
}

TEST_F(TopBarTest, IconsLeapFallAndHomeBeforeTheyCredit) {
    BrevantGTopBarHandler& bar = MakeBar();
    BrevantGCollectObjEntity* coins = bar.CollectCurrency(Currency::Coin, 20, kPayPoint);
    ASSERT_NE(coins, nullptr);
    // The burst phase lasts at least 0.4 s: no icon can be home before that.
    Step(24);
    // 24 frames at 1/60 s are exactly the 0.4 s named above. With 20 coins split into 20 icons of
    // 1, the whole amount must still be in the air.
    EXPECT_TRUE(m_credits.empty());
    EXPECT_EQ(InFlight(), 20);
    // The icons fell below where they started before turning for the bar at the top.
    const glm::vec3 marker = coins->m_marker->GetTransform().Position();
    // y grows upwards, so a smaller y means lower on the screen. More than half of the 20 icons
    // having dropped is enough; the count does not demand that every icon be below at this very
    // frame.
    int below = 0;
    for (const auto& icon : coins->m_list) below += icon->GetTransform().Position().y < kPayPoint.y ? 1 : 0;
    EXPECT_GT(below, 10);
    EXPECT_GT(marker.y, kPayPoint.y);

    const int frames = StepUntilLanded(bar);
    EXPECT_LT(frames, 180) << "a burst lands within about three seconds";
    EXPECT_EQ(Credited(), 20);
}

TEST_F(TopBarTest, AnIconInItsStartDelayStillCountsAsCollecting) {
    BrevantGTopBarHandler& bar = MakeBar();
    BrevantGCollectObjEntity* coins = bar.GetCollectHandler(Currency::Coin);
    // Adds one icon by hand to give it a start delay. It waits 1 s: after 54 frames, 0.9 s, it is
    // still hidden, and after 12 more, 1.1 s in all, it is on its way. Its amount is set
    // separately.
    auto* icon = coins->AddObj(kPayPoint, 1.0f, 1.0f);
    ASSERT_NE(icon, nullptr);
    icon->SetAmount(7);
    Step(54); // 0.9 s: still waiting to start
    EXPECT_FALSE(icon->GetEntity().ActiveSelf()) << "hidden during its delay";
    EXPECT_TRUE(bar.IsCollecting());
    EXPECT_TRUE(coins->IsShowing());
    EXPECT_TRUE(m_credits.empty());
    Step(12);
    EXPECT_TRUE(icon->GetEntity().ActiveSelf());
    StepUntilLanded(bar);
    EXPECT_EQ(Credited(), 7);
}

TEST_F(TopBarTest, NothingFliesForNoAmountOrACurrencyWithoutABar) {
    BrevantGTopBarHandler& bar = MakeBar();
    // The return value tells whether the currency has a bar, not whether anything was launched: 0
    // and -5 coins get the handler back with no icon in the air, while a currency without a bar
    // gets null.
    EXPECT_NE(bar.CollectCurrency(Currency::Coin, 0, kPayPoint), nullptr) << "the bar is still answered";
    EXPECT_NE(bar.CollectCurrency(Currency::Coin, -5, kPayPoint), nullptr);
    EXPECT_EQ(bar.CollectCurrency(Currency::Skill, 30, kPayPoint), nullptr) << "no skill parts bar";
    EXPECT_EQ(bar.CollectCurrency(Currency::Invalid, 30, kPayPoint), nullptr);
    EXPECT_FALSE(bar.IsCollecting());
    EXPECT_TRUE(BrevantGCollectObjEntity::AllFlying().empty());
    Step(120);
    EXPECT_TRUE(m_credits.empty());
}

TEST_F(TopBarTest, EndingAFlightEarlyCreditsWhatIsStillInTheAirOnce) {
    // Each way a bar can lose its icons mid-flight: the rest is credited at once, never twice.
    struct Case {
        const char* name;
        void (*interrupt)(BrevantGTopBarHandler&);
    };
    const std::vector<Case> cases = {
        {"page switched off", [](BrevantGTopBarHandler& bar) { bar.GetEntity().Parent()->SetActive(false); }},
        {"bar destroyed", [](BrevantGTopBarHandler& bar) { eng::Destroy(&bar.GetEntity()); }},
        {"reset", [](BrevantGTopBarHandler& bar) { bar.ResetMe(); }},
        {"scene reloaded", [](BrevantGTopBarHandler&) { eng::SceneManager::LoadScene("TopBarEmpty"); }},
    };
    eng::SceneManager::Register("TopBarEmpty", [] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        m_credits.clear();
        BrevantGTopBarHandler& bar = MakeBar();
        // Two of the cases destroy the bar, which leaves the plain reference dangling. After the
        // interruption the bar is only reached through this handle, which gives null once the bar
        // is gone.
        eng::Ref<BrevantGTopBarHandler> ref(&bar);
        bar.CollectCurrency(Currency::Coin, 400, kPayPoint);
        bar.CollectCurrency(Currency::Star, 5, kPayPoint);
        // Long enough for some icons to land, not all.
        int frames = 0;
        while (Credited() == 0 && frames++ < kMaxFlightFrames) Step();
        const int landed = Credited();
        // The case is worth running only with the payment split between landed and flying icons.
        // 400 coins fly as 150 icons of 2, the last with 102, so the first landing leaves plenty
        // in the air.
        ASSERT_GT(landed, 0);
        ASSERT_LT(landed, 400);

        c.interrupt(bar);
        Step();
        // The sum must be full one frame after the interruption, with no time to fly home. Stars
        // were launched too, so the settling has to cover each currency under its own name.
        EXPECT_EQ(Credited(), 400);
        EXPECT_EQ(Credited(Currency::Star), 5);
        EXPECT_TRUE(BrevantGCollectObjEntity::AllFlying().empty());
        if (BrevantGTopBarHandler* still = ref.Get()) {
            EXPECT_FALSE(still->IsCollecting());
        }

        // Where the bar still exists, its page is switched on again, as revived icons could land a
        // second time. The 300 frames that follow, 5 s, give them time to do so.
        if (BrevantGTopBarHandler* still = ref.Get()) still->GetEntity().Parent()->SetActive(true);
        Step(kMaxFlightFrames / 2);
        EXPECT_EQ(Credited(), 400) << "nothing is credited twice";
        EXPECT_EQ(Credited(Currency::Star), 5);
    }
}

TEST_F(TopBarTest, APersistentBarKeepsFlyingAcrossASceneLoad) {
    eng::SceneManager::Register("TopBarEmpty", [] {});
    BrevantGTopBarHandler& bar = MakeBar(true);
    bar.CollectCurrency(Currency::Coin, 60, kPayPoint);
    // 10 frames are about 0.17 s, well inside the burst, so nothing has landed before the load.
    // The 0 credited after it shows that the load did not settle the payment early.
    Step(10);
    eng::SceneManager::LoadScene("TopBarEmpty");
    Step();
    EXPECT_TRUE(bar.IsCollecting()) << "the icons fly on";
    EXPECT_EQ(Credited(), 0);
    StepUntilLanded(bar);
    EXPECT_EQ(Credited(), 60);
}

TEST_F(TopBarTest, EveryArrivalCountsWithASoundButASettledRestIsSilent) {
    using Audio = Brevant::TAVIK::BrevantTAVIKAudioManager;
    testing_support::TempDir dir;
    const auto table = dir.Path() / "sounds.json";
    std::ofstream(table)
        << R"({"sounds":[{"name":"coin_count","volume":0.5,"synth":{"voices":[{"length":0.05}]}}],)"
           R"("music":{"volume":0.2,"synth":{"voices":[{"length":0.1}]}}})";
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    // The pointer is taken before the backend is moved into the engine, which then owns it; it
    // must not be used after SetBackend(nullptr) at the end.
    eng::RecordingAudioBackend* recorder = backend.get();
    eng::Audio::SetBackend(std::move(backend));
    Audio::SetSoundTablePath(table.string());
    Audio::SoundIsOn = true;
    Audio::MusicIsOn = false;
    Audio::Create();
    BrevantGTopBarHandler& bar = MakeBar();
    recorder->ClearCalls();

    bar.CollectCurrency(Currency::Star, 5, kPayPoint);
    StepUntilLanded(bar);
    EXPECT_EQ(recorder->Plays().size(), 5u) << "one count sound per arriving icon";

    recorder->ClearCalls();
    bar.CollectCurrency(Currency::Star, 5, kPayPoint);
    // 5 frames are far short of the 0.4 s burst, so all 5 stars are still flying when ResetMe
    // credits them; the total of 10 counts both payments.
    Step(5);
    bar.ResetMe();
    Step(5);
    EXPECT_TRUE(recorder->Plays().empty());
    EXPECT_EQ(Credited(Currency::Star), 10);

    ResetScene(); // the manager goes before its backend
    Audio::SetSoundTablePath("");
    eng::Audio::SetBackend(nullptr);
}

TEST_F(TopBarTest, ABarThatIsOffCreditsAPaymentAtOnce) {
    BrevantGTopBarHandler& bar = MakeBar();
    bar.GetEntity().SetActive(false);
    eng::LogCapture log;
    EXPECT_NE(bar.CollectCurrency(Currency::Diamond, 25, kPayPoint), nullptr);
    EXPECT_EQ(Credited(Currency::Diamond), 25);
    EXPECT_TRUE(log.Contains("credited at once"));
    EXPECT_FALSE(bar.IsCollecting());
}

TEST_F(TopBarTest, BarsLineUpFromTheRightAndStayOnScreen) {
    struct Case {
        int width, height;
    };
    for (const Case& s : std::vector<Case>{{540, 960}, {1080, 1920}, {960, 540}, {540, 1170}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ResetScene();
        eng::Screen::SetSize(s.width, s.height);
        eng::Entity* canvas = eng::Entity::Create("Page");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        const std::vector<Currency> all = {Currency::Coin, Currency::Diamond, Currency::CharSkin,
                                           Currency::Skill, Currency::Star};
        BrevantGTopBarHandler& bar = BrevantGTopBarHandler::Build(*canvas, all, true);
        Step();
        ASSERT_EQ(bar.m_currencyBars.size(), all.size());
        // Positions are measured from the right edge, the first bar 10 units in. Each next bar is
        // expected further left by the width of the one before plus the gap, so the list runs from
        // right to left.
        float expectX = -10.0f;
        for (const auto& b : bar.m_currencyBars) {
            auto* rect = b->GetEntity().GetComponent<eng::RectTransform>();
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, expectX);
            expectX -= rect->Size().x + bar.m_xSpace;
            glm::vec3 corners[4];
            rect->GetWorldCorners(corners);
            for (const glm::vec3& p : corners) {
                EXPECT_GE(p.x, 0.0f);
                EXPECT_LE(p.x, static_cast<float>(s.width));
                EXPECT_GE(p.y, 0.0f);
                EXPECT_LE(p.y, static_cast<float>(s.height));
            }
        }
        glm::vec3 meter[4];
        bar.m_waveMeter->GetEntity().GetComponent<eng::RectTransform>()->GetWorldCorners(meter);
        glm::vec3 first[4];
        bar.m_currencyBars[0]->GetEntity().GetComponent<eng::RectTransform>()->GetWorldCorners(first);
        EXPECT_LT(meter[1].y, first[0].y + 1.0f) << "the wave meter hangs below the bars";
        EXPECT_GE(meter[0].y, 0.0f);
    }

    // A bar switched off leaves no gap.
    ResetScene();
    eng::Screen::SetSize(540, 960);
    BrevantGTopBarHandler& bar = MakeBar();
    bar.m_currencyBars[1]->GetEntity().SetActive(false);
    // UpdatePos runs the layout at once, without a frame. With diamonds off, the star bar moves
    // into their place, one coin bar's width and one gap left of the margin.
    bar.UpdatePos();
    auto* coin = bar.m_currencyBars[0]->GetEntity().GetComponent<eng::RectTransform>();
    auto* star = bar.m_currencyBars[2]->GetEntity().GetComponent<eng::RectTransform>();
    EXPECT_FLOAT_EQ(star->AnchoredPosition().x, -10.0f - coin->Size().x - bar.m_xSpace);
}

TEST_F(TopBarTest, TheBarKeepsBelowTheScreensCoveredTop) {
    eng::Screen::SetSize(1080, 1920);
    BrevantGTopBarHandler& bar = MakeBar();
    auto* rect = bar.GetEntity().GetComponent<eng::RectTransform>();
    const float plain = rect->AnchoredPosition().y;
    // The rectangle starts at the bottom left, so taking 88 from its height leaves out the strip
    // at the top. The screen is twice 540 by 960, hence 88 px become 44 canvas units.
    eng::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 1920.0f - 88.0f}); // a notch 88 px tall
    Step();
    EXPECT_NEAR(rect->AnchoredPosition().y, plain - 44.0f, 1e-3f)
        << "88 px are 44 units at twice the reference";
    eng::Screen::ClearSafeArea();
    Step();
    EXPECT_NEAR(rect->AnchoredPosition().y, plain, 1e-3f);
}

TEST_F(TopBarTest, CountersShowTheStoreAndPopOncePerChange) {
    BrevantGTopBarHandler& bar = MakeBar();
    auto* coinText =
        bar.GetCollectHandler(Currency::Coin)->GetEntity().GetComponentInChildren<BrevantGCoinText>();
    auto* diamondText =
        bar.GetCollectHandler(Currency::Diamond)->GetEntity().GetComponentInChildren<BrevantGExText>();
    ASSERT_NE(coinText, nullptr);
    ASSERT_NE(diamondText, nullptr);
    Step(120); // the first read's pop has settled
    eng::Text& coins = *coinText->m_text;
    EXPECT_EQ(coins.text, "0");
    EXPECT_NEAR(coins.GetTransform().LocalScale().x, 1.0f, 1e-3f);

    // Three changes fall into one frame. Coins add up to 42.9 and are shown cut to 42, and both
    // coin payments together may cause only one pop.
    BrevantGPlayerAmountManager::AddGameCurrency(30.0f, Currency::Coin);
    BrevantGPlayerAmountManager::AddGameCurrency(12.9f, Currency::Coin);
    BrevantGPlayerAmountManager::AddGameCurrency(9.0f, Currency::Diamond);
    Step();
    EXPECT_EQ(coins.text, "42") << "the final value, as a whole number";
    EXPECT_EQ(diamondText->m_text->text, "9");
    // One pop: 1.1 from rest, then the frame's 10 % ease towards one.
    EXPECT_NEAR(coins.GetTransform().LocalScale().x, 1.09f, 1e-4f);
    EXPECT_FLOAT_EQ(coins.GetTransform().LocalScale().z, 1.0f);
    Step();
    // The first frame went from 1 to 1.1 and eased a tenth of the excess away, giving 1.09; this
    // one takes 0.009 more, giving 1.081. Another pop would have pushed the scale up.
    EXPECT_NEAR(coins.GetTransform().LocalScale().x, 1.081f, 1e-4f) << "no second pop";

    // A change while still popping pops harder, up to 1.2.
    EXPECT_NEAR(BrevantGCoinText::PopScale(1.0f), 1.1f, 1e-6f);
    // The new scale lies halfway between the current one and 1.2: from 1 to 1.1 and from 1.1 to
    // 1.15. A start already beyond the limit, 1.5, comes back as 1.2.
    EXPECT_NEAR(BrevantGCoinText::PopScale(1.1f), 1.15f, 1e-5f);
    EXPECT_NEAR(BrevantGCoinText::PopScale(1.5f), 1.2f, 1e-6f);
}

TEST_F(TopBarTest, TheCollectedCoinsCounterReadsTheBattlesPickUps) {
    eng::Entity* e = eng::Entity::Create("Collected");
    e->AddComponent<eng::RectTransform>();
    auto& label = e->AddComponent<eng::Text>();
    auto& counter = e->AddComponent<BrevantGCollectedCoinText>();
    BrevantGPlayerAmountManager::CollectedCoins = 35;
    Step();
    EXPECT_EQ(label.text, "35 <sprite=0>");
    EXPECT_EQ(counter.m_coins, 35);
}

TEST_F(TopBarTest, TheWaveMeterShowsTheWaveAndFills) {
    BrevantGTopBarHandler& bar = MakeBar();
    BrevantGWaveMeter& meter = *bar.m_waveMeter;
    meter.SetUp();
    EXPECT_EQ(meter.m_waveText->text, "Wave 1/9");
    EXPECT_FLOAT_EQ(meter.m_meter->Value(), 0.0f);
    EXPECT_TRUE(meter.m_castleIcon->ActiveSelf());
    EXPECT_FALSE(meter.m_chestIcon->ActiveSelf());

    meter.SetWavePercentage(0.5f);
    EXPECT_FLOAT_EQ(meter.m_meter->Value(), 0.5f);
    // NaN compares false with everything, so a plain range check can let it through to the slider;
    // it must end as 0 like a negative value.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        meter.SetWavePercentage(bad);
        EXPECT_FLOAT_EQ(meter.m_meter->Value(), 0.0f);
    }
    meter.SetWavePercentage(3.0f);
    EXPECT_FLOAT_EQ(meter.m_meter->Value(), 1.0f);

    BrevantGPlayerAmountManager::NextWave();
    BrevantGPlayerAmountManager::NextWave(); // the third wave carries a chest
    ASSERT_TRUE(BrevantGPlayerAmountManager::IsChestWave());
    // The slider still stands at 1 from the overshoot above, so the 0 read after SetUp shows that
    // a new wave empties it.
    meter.SetUp();
    EXPECT_EQ(meter.m_waveText->text, "Wave 3/9");
    EXPECT_FLOAT_EQ(meter.m_meter->Value(), 0.0f);
    EXPECT_TRUE(meter.m_chestIcon->ActiveSelf());
    EXPECT_FALSE(meter.m_castleIcon->ActiveSelf());
}

// A page that pays coins when its button is tapped, as the reward and home menus do.
class PayPage : public page_test::BrevantTAVIKPage {
public:
    // Set by the test only after the page has been added, because the bar is built below the
    // page's own entity; it has to be in place before the button is tapped.
    eng::Ref<BrevantGTopBarHandler> m_topBar;
    void OnButtonClicked(eng::Button* button) override {
        BrevantTAVIKPage::OnButtonClicked(button);
        if (IsName(button, "PayButton")) m_topBar->CollectCurrency(Currency::Coin, 40, kPayPoint);
    }
};

TEST_F(TopBarTest, ATappedPaymentFliesIntoTheCoinCounter) {
    MakeHandler();
    eng::Entity* registry = MakeRegistry();
    page_test::PageOptions options;
    // Button positions count from the page centre, so the centre is subtracted to put the button
    // right under kPayPoint, where the tap lands.
    options.buttons = {{"PayButton", kPayPoint - page_test::kCentre, {160.0f, 60.0f}}};
    PayPage& page = AddPage<PayPage>(registry, "PayPage", options);
    page.m_topBar = &BrevantGTopBarHandler::Build(page.GetEntity(), {Currency::Coin, Currency::Star}, false);
    // This bar pays into the player's store, not into m_credits, so the test can follow the whole
    // way: tap, flight, credit, store, text.
    page.m_topBar->SetCallBack([](int amount, Currency c) {
        BrevantGPlayerAmountManager::AddGameCurrency(static_cast<float>(amount), c);
    });
    BrevantGPlayerAmountManager::SetGameCurrency(100.0f, Currency::Coin);
    registry->SetActive(true);
    page.Enable(true);
    Step(30);
    auto* counter = page.GetEntity().GetComponentInChildren<BrevantGCoinText>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->m_text->text, "100");

    Tap(kPayPoint);
    EXPECT_TRUE(page.m_topBar->IsCollecting());
    EXPECT_FLOAT_EQ(BrevantGPlayerAmountManager::GetGameCurrency(Currency::Coin), 100.0f);
    StepUntilLanded(*page.m_topBar);
    Step();
    EXPECT_FLOAT_EQ(BrevantGPlayerAmountManager::GetGameCurrency(Currency::Coin), 140.0f);
    EXPECT_EQ(counter->m_text->text, "140");
}

} // namespace
