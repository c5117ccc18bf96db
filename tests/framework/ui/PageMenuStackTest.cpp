// Pages and the page registry in a headless world: fading, sorting orders, which pages take
// touches, the back key and the page stack. Taps and the back key go through eng::Input.

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "framework/common/BrevantTAVIKOnValidate.h"
#include "framework/ui/BrevantTAVIKPreSet.h"
#include "framework/ui/PageTestScene.h"

namespace page_test {
namespace {

// Builds menu pages under one registry, opens and closes them, steps the headless world frame by
// frame and reads back what the pages show and receive. Pages are created under an inactive root
// and wake together when it is activated, so options and buttons must be in place before that.
// Tests then enable pages directly or go through the registry, which hands out sorting orders and
// keeps the active list and the page stack. Fades advance only with frames, while lists and
// enabled flags change within the call. Tests that tap also create the scene-wide raycast handler
// first.
class PageTest : public PageSceneTest {
protected:
    /// Registry with pages A, B (modal) and C, each with one button at its own place.
    void MakeThreePages(bool bModal = true) {
        eng::Entity* root = MakeRegistry();
        PageOptions a;
        a.buttons = {{"AButton", {-150.0f, 300.0f}}};
        PageOptions b;
        // The backdrop stretches over B's whole canvas, so with B on top it also covers C's button
        // at the centre.
        b.modal = bModal;
        b.buttons = {{"BButton", {150.0f, 300.0f}}};
        PageOptions c;
        c.buttons = {{"CButton", {0.0f, 0.0f}}};
        m_a = &AddPage<PageA>(root, "PageA", a);
        m_b = &AddPage<PageB>(root, "PageB", b);
        m_c = &AddPage<PageC>(root, "PageC", c);
        // Wakes the registry and its pages in one go. Indices follow the order of adding: A is 0,
        // B is 1, C is 2.
        root->SetActive(true);
    }
    // Dereferences the singleton unchecked, so a registry must have been built and activated
    // before this is called.
    BrevantTAVIKUIHandler& Registry() { return *BrevantTAVIKUIHandler::I(); }

    // Copies the list in the registry's own order, most recently raised page first, so a test can
    // compare content and order in one step.
    std::vector<const BrevantTAVIKPage*> Actived() {
        std::vector<const BrevantTAVIKPage*> out;
        for (const auto& r : Registry().ActivedMenus()) out.push_back(r.Get());
        return out;
    }
    // Bottom of the stack first: C opened over a kept B gives {B, C}.
    std::vector<const BrevantTAVIKPage*> Stack() {
        std::vector<const BrevantTAVIKPage*> out;
        for (const auto& r : Registry().MenuStack()) out.push_back(r.Get());
        return out;
    }
    // Whether the page's entity is switched on, which is not the same as IsEnabled(): a page that
    // is fading out is disabled but still active.
    static bool Active(const BrevantTAVIKPage& p) { return p.GetEntity().ActiveSelf(); }

    // Set by MakeThreePages() and null in tests that build their own pages. The scene owns the
    // pages, so these dangle once an entity is destroyed or the scene is reset.
    PageA* m_a = nullptr;
    PageB* m_b = nullptr;
    PageC* m_c = nullptr;
};

TEST_F(PageTest, NewPagesAreHiddenDisabledTransparentAndIndexed) {
    MakeHandler();
    MakeThreePages();
    Step();
    ASSERT_NE(BrevantTAVIKUIHandler::I(), nullptr);
    EXPECT_TRUE(m_registry->IsPersistent());
    const BrevantTAVIKPage* pages[] = {m_a, m_b, m_c};
    ASSERT_EQ(Registry().Menus().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const BrevantTAVIKPage& p = *pages[i];
        EXPECT_FALSE(p.IsEnabled());
        EXPECT_FALSE(Active(p));
        EXPECT_EQ(Alpha(p), 0.0f);
        EXPECT_EQ(p.TransitionFactor(), 0.0f);
        EXPECT_EQ(p.GetIndex(), i);
        EXPECT_EQ(Registry().Menus()[static_cast<std::size_t>(i)].Get(), &p);
    }
    EXPECT_TRUE(Registry().ActivedMenus().empty());
    // The counter starts at 0, so the first page enabled gets order 1.
    EXPECT_EQ(Registry().SortingOrder(), 0);
    // Nothing hidden takes touches.
    Tap(kCentre);
    EXPECT_TRUE(m_c->clicks.empty());
}

TEST_F(PageTest, PagesAreFoundByTheirExactClass) {
    eng::Entity* root = MakeRegistry();
    DerivedPageA& derived = AddPage<DerivedPageA>(root, "Derived");
    PageB& b = AddPage<PageB>(root, "PageB");
    root->SetActive(true);
    // The second round is answered from the answers the first one remembered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Registry().GetMenu<PageA>(), nullptr) << "a subclass is not its base class";
        EXPECT_EQ(Registry().GetMenu<DerivedPageA>(), &derived);
        EXPECT_EQ(Registry().GetMenu<PageB>(), &b);
    }
    // The typeid overloads serve callers that know the class only at run time. They follow the
    // same exact-class rule and give null for a class that is not there.
    EXPECT_EQ(Registry().GetMenuObj(typeid(PageB)), &b.GetEntity());
    EXPECT_EQ(Registry().GetMenu(typeid(PageC)), nullptr);
    Registry().Enable<PageC>(true); // no such page: nothing happens
    EXPECT_TRUE(Registry().ActivedMenus().empty());
}

TEST_F(PageTest, ASecondRegistryRemovesItselfAndTheFirstStays) {
    MakeThreePages();
    BrevantTAVIKUIHandler* first = BrevantTAVIKUIHandler::I();
    eng::Entity* second = eng::Entity::Create("UIHandler2");
    second->SetActive(false);
    second->AddComponent<BrevantTAVIKUIHandler>();
    // A second PageA would make the lookup and the page count below go wrong if the duplicate
    // registry took over or added its pages to the first.
    AddPage<PageA>(second, "PageA2");
    // A Ref turns false when its entity is destroyed, which the raw pointer could not show.
    eng::Ref<eng::Entity> secondRef(second);
    second->SetActive(true);
    Step();
    EXPECT_FALSE(secondRef) << "the duplicate destroys its own entity";
    EXPECT_EQ(BrevantTAVIKUIHandler::I(), first);
    EXPECT_EQ(Registry().GetMenu<PageA>(), m_a);
    EXPECT_EQ(Registry().Menus().size(), 3u);
}

TEST_F(PageTest, EnablingRaisesTheOrderAndReSortsEvenWhenEnabledAlready) {
    MakeThreePages();
    m_a->Enable(true);
    m_b->Enable(true);
    EXPECT_GT(m_b->GetSortingOrder(), m_a->GetSortingOrder());
    // B was enabled last and has the higher order, so it comes first.
    EXPECT_EQ(Actived(), (std::vector<const BrevantTAVIKPage*>{m_b, m_a}));
    EXPECT_EQ(Registry().LastMenu(), m_b);
    // Ten frames are about 0.17 s, enough to see the timer run before the second Enable() sets it
    // back to zero.
    Step(10);
    EXPECT_GT(m_a->m_timer, 0.1f);

    const int before = Registry().SortingOrder();
    m_a->Enable(true);
    // A took 1 and B took 2, so before is 2 and A moves to 3. Enabling an enabled page is a way to
    // bring it to the front.
    EXPECT_EQ(m_a->GetSortingOrder(), before + 1);
    EXPECT_EQ(m_a->m_timer, 0.0f);
    EXPECT_EQ(Actived(), (std::vector<const BrevantTAVIKPage*>{m_a, m_b})) << "listed once, re-sorted";
    EXPECT_EQ(Registry().LastMenu(), m_a);
}

TEST_F(PageTest, FadeInPassesNineTenthsAfterAboutAThirdOfASecond) {
    MakeThreePages();
    m_a->Enable(true);
    EXPECT_TRUE(Active(*m_a));
    int frame = 0;
    float previous = 0.0f;
    // The frame limit makes a fade that never arrives fail the range check below instead of
    // hanging the test.
    while (m_a->TransitionFactor() <= 0.9f && frame < 120) {
        Step();
        ++frame;
        ASSERT_GE(m_a->TransitionFactor(), previous) << "the fade in only rises";
        EXPECT_FLOAT_EQ(Alpha(*m_a), m_a->TransitionFactor());
        previous = m_a->TransitionFactor();
    }
    // 0.3 s at 60 frames per second is 18 frames.
    EXPECT_GE(frame, 16);
    EXPECT_LE(frame, 20);
}

TEST_F(PageTest, FadeOutKeepsThePageUntilBelowOneHundredthThenSwitchesItOff) {
    MakeThreePages();
    m_a->Enable(true);
    // 90 frames are 1.5 s, well past the fade in, so the fade out starts from a settled 1.
    Step(90);
    ASSERT_FLOAT_EQ(m_a->TransitionFactor(), 1.0f);

    m_a->Enable(false);
    EXPECT_FALSE(m_a->IsEnabled());
    EXPECT_TRUE(Active(*m_a)) << "disabling leaves the page drawn, fading";
    int frame = 0;
    while (Active(*m_a) && frame < 120) {
        const float before = m_a->TransitionFactor();
        Step();
        ++frame;
        // Checked again because this very step may have switched the page off. The factor is then
        // set to 0 and would fail the lower bound.
        if (Active(*m_a)) {
            EXPECT_GE(m_a->TransitionFactor(), 0.01f);
            EXPECT_LT(m_a->TransitionFactor(), before);
        }
    }
    // About 0.5 s: 30 frames.
    EXPECT_GE(frame, 27);
    EXPECT_LE(frame, 33);
    EXPECT_EQ(m_a->TransitionFactor(), 0.0f);
    EXPECT_EQ(Alpha(*m_a), 0.0f);
}

TEST_F(PageTest, ReEnablingDuringTheFadeOutTurnsBackWithoutAJump) {
    MakeThreePages();
    m_a->Enable(true);
    Step(90);
    m_a->Enable(false);
    // Eight frames, about 0.13 s, stop the fade out part of the way. The two assertions below make
    // sure there is still room to move in both directions.
    Step(8);
    const float midway = m_a->TransitionFactor();
    ASSERT_GT(midway, 0.2f);
    ASSERT_LT(midway, 0.9f);

    m_a->Enable(true);
    Step();
    EXPECT_NEAR(m_a->TransitionFactor(), midway, 0.05f) << "the velocity carries over: no jump";
    // With its velocity kept, the factor may sink a little further before it rises, so the test
    // tracks the minimum rather than demanding a rise from the first frame.
    float lowest = m_a->TransitionFactor();
    for (int i = 0; i < 60; ++i) {
        Step();
        // The dip must not reach the switch-off threshold, or the page would vanish while enabled.
        ASSERT_TRUE(Active(*m_a));
        lowest = std::min(lowest, m_a->TransitionFactor());
    }
    EXPECT_GT(lowest, 0.1f);
    EXPECT_GT(m_a->TransitionFactor(), 0.99f);
}

TEST_F(PageTest, OnlyPagesDownToTheTopmostModalPageTakeTouches) {
    MakeHandler();
    MakeThreePages();
    // Enabled from bottom to top: C gets order 1, B gets 2 and A gets 3, which puts the modal B
    // between the other two.
    m_c->Enable(true);
    m_b->Enable(true);
    m_a->Enable(true);
    Step(30);
    EXPECT_TRUE(RaycasterOn(*m_a));
    EXPECT_TRUE(RaycasterOn(*m_b));
    EXPECT_FALSE(RaycasterOn(*m_c));
    EXPECT_TRUE(Registry().HaveModalNode());

    // C's button lies under B's backdrop: the backdrop swallows the tap.
    Tap(kCentre);
    EXPECT_TRUE(m_c->clicks.empty());
    // A's button is at (120, 780) on screen. B's backdrop covers that point too, but A is drawn
    // above B.
    Tap(kCentre + glm::vec2(-150.0f, 300.0f));
    EXPECT_EQ(m_a->clicks, std::vector<std::string>{"AButton"});
    // B's own button is a later sibling of its backdrop, so it lies on top of it and still gets
    // the tap.
    Tap(kCentre + glm::vec2(150.0f, 300.0f));
    EXPECT_EQ(m_b->clicks, std::vector<std::string>{"BButton"});

    // With B gone C takes touches again, while B is still fading out.
    m_b->Enable(false);
    // No frame has passed since Enable(false): the raycasters are updated inside that call, not by
    // the next step.
    EXPECT_TRUE(RaycasterOn(*m_c));
    EXPECT_FALSE(Registry().HaveModalNode());
    Step();
    // Guards the premise that B is still being drawn when the tap comes, so its fading backdrop is
    // shown to let touches through.
    ASSERT_TRUE(Active(*m_b));
    Tap(kCentre);
    EXPECT_EQ(m_c->clicks, std::vector<std::string>{"CButton"});
}

TEST_F(PageTest, APageWithoutItsRaycasterIgnoresTouchesModalityAndTheBackKey) {
    MakeHandler();
    eng::Entity* root = MakeRegistry();
    PageOptions quiet;
    quiet.modal = true;
    quiet.dontUseRaycaster = true;
    quiet.buttons = {{"QuietButton", {0.0f, 0.0f}}};
    PageOptions below;
    below.buttons = {{"BelowButton", {0.0f, 0.0f}}};
    PageB& under = AddPage<PageB>(root, "Below", below);
    PageA& page = AddPage<PageA>(root, "Quiet", quiet);
    root->SetActive(true);
    under.Enable(true);
    page.Enable(true);
    Step(60);
    // The page does have a backdrop, but without a raycaster it can catch nothing and so does not
    // count as modal.
    EXPECT_FALSE(page.IsModalUI());
    EXPECT_FALSE(RaycasterOn(page));
    EXPECT_TRUE(RaycasterOn(under)) << "a page that is never modal hides nothing below it";

    eng::Input::QueueBackKey();
    Step();
    EXPECT_EQ(page.backs, 0);
    EXPECT_EQ(under.backs, 1);
    // Both buttons sit at the centre, and the tap goes through the upper one to the page below.
    Tap(kCentre);
    EXPECT_TRUE(page.clicks.empty());
    EXPECT_EQ(under.clicks, std::vector<std::string>{"BelowButton"});
}

TEST_F(PageTest, PinnedAndFixedOrdersSurviveEnabling) {
    struct Case {
        const char* what;
        int order;
        bool dontChangeOrder;
        int expected; // -1: a fresh order from the registry
    } const cases[] = {
        {"pinned at 32767", 32767, false, 32767},
        {"m_dontChangeOrder", 5, true, 5},
        {"ordinary", 5, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a registry of its own, because a second one beside a living first would
        // remove itself.
        eng::Entity* root = MakeRegistry();
        PageOptions o;
        o.sortingOrder = c.order;
        o.dontChangeOrder = c.dontChangeOrder;
        PageA& other = AddPage<PageA>(root, "Other");
        PageB& page = AddPage<PageB>(root, "Page", o);
        root->SetActive(true);
        other.Enable(true);
        page.Enable(true);
        other.Enable(true);
        // In the ordinary row Other takes 1, Page takes 2 and Other's second Enable() takes 3, so
        // Page is left with 2.
        EXPECT_EQ(page.GetSortingOrder(), c.expected == -1 ? 2 : c.expected);
        // The registry's own raise ignores both exceptions.
        Registry().UpdateSortingOrder(typeid(PageB));
        EXPECT_EQ(page.GetSortingOrder(), Registry().SortingOrder());
        ResetScene();
    }
}

TEST_F(PageTest, TheBackKeyReachesEveryMostlyShownPage) {
    // B has no backdrop here, so A is not covered by a modal page and the pages differ only in how
    // far they have faded in.
    MakeThreePages(false);
    m_a->Enable(true);
    m_b->Enable(true);
    Step(30);
    m_c->Enable(true);
    Step(16); // C fades in: 0.89 on the 17th frame, 0.91 on the 18th
    // Queued between frames, so the next step delivers it: the first press falls on C's 17th
    // frame, the second on its 18th.
    eng::Input::QueueBackKey();
    Step();
    // Confirms that C is just short of the threshold. Without this, a change in fade speed could
    // make the check on C's count meaningless.
    ASSERT_LT(m_c->TransitionFactor(), 0.9f);
    EXPECT_GT(m_c->TransitionFactor(), 0.85f);
    EXPECT_EQ(m_a->backs, 1);
    EXPECT_EQ(m_b->backs, 1);
    EXPECT_EQ(m_c->backs, 0) << "not yet shown enough";
    eng::Input::QueueBackKey();
    Step();
    ASSERT_GT(m_c->TransitionFactor(), 0.9f);
    EXPECT_EQ(m_c->backs, 1);
    EXPECT_EQ(m_a->backs, 2);
    // A frame with no new key press must leave the counts alone.
    Step();
    EXPECT_EQ(m_a->backs, 2) << "once per key press";
}

TEST_F(PageTest, ButtonsReportToTheirPageWhoseWiringReplacesCodeListeners) {
    MakeHandler();
    MakeThreePages();
    eng::Button* button = m_c->GetEntity().FindChild("CButton")->GetComponent<eng::Button>();
    // MakeButton() had attached a listener that fills m_clicks. The page replaced it on waking, so
    // the count is 1 and not 2.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    m_c->Enable(true);
    Step(30);
    Tap(kCentre);
    EXPECT_EQ(m_c->clicks, std::vector<std::string>{"CButton"});
    EXPECT_TRUE(m_clicks.empty()) << "the listener added before the page woke is gone";
    EXPECT_TRUE(BrevantTAVIKPage::IsName(button, "CButton"));
    EXPECT_FALSE(BrevantTAVIKPage::IsName(nullptr, "CButton"));

    // A button added later is wired on request.
    eng::Button& late = MakeButton(&m_c->GetEntity(), "LateButton", {0.0f, -200.0f});
    // This button came after the page woke and still carries only the MakeButton() listener.
    // AddButton() swaps that for the page's own, hence the count of 1 at the end.
    m_c->AddButton(&late);
    // The new button has to be drawn once to get its depth before a tap can find it.
    Step();
    Tap(kCentre + glm::vec2(0.0f, -200.0f));
    EXPECT_EQ(m_c->clicks.back(), "LateButton");
    EXPECT_EQ(late.onClick.ListenerCount(), 1);
}

TEST_F(PageTest, GotoMenuReplacesOrKeepsTheCurrentPageAndPopMenuGoesBack) {
    MakeThreePages();
    BrevantTAVIKUIHandler& r = Registry();
    // The second flag decides the fate of the page on top: true drops it from the stack, false
    // leaves it there. It is disabled either way.
    r.GotoMenu<PageA>(false, false);
    EXPECT_EQ(Stack(), (std::vector<const BrevantTAVIKPage*>{m_a}));
    EXPECT_TRUE(m_a->IsEnabled());
    EXPECT_TRUE(r.IsCurrMenu<PageA>());

    r.GotoMenu<PageB>(false, true); // replaces A
    EXPECT_EQ(Stack(), (std::vector<const BrevantTAVIKPage*>{m_b}));
    EXPECT_FALSE(m_a->IsEnabled());
    EXPECT_TRUE(m_b->IsEnabled());

    r.GotoMenu<PageC>(false, false); // keeps B below
    EXPECT_EQ(Stack(), (std::vector<const BrevantTAVIKPage*>{m_b, m_c}));
    EXPECT_FALSE(m_b->IsEnabled());
    // GetUIPage() looks through the stack: B is found although it is disabled, while A was
    // replaced and gives null.
    EXPECT_EQ(r.GetUIPage<PageB>(), m_b);
    EXPECT_EQ(r.GetUIPage<PageA>(), nullptr);
    // Outlasts B's fade out of about 30 frames, so B is fully hidden before it is shown again.
    Step(60);

    r.PopMenu(); // back to B, which opens again from hidden
    EXPECT_EQ(Stack(), (std::vector<const BrevantTAVIKPage*>{m_b}));
    EXPECT_FALSE(m_c->IsEnabled());
    EXPECT_TRUE(m_b->IsEnabled());
    EXPECT_EQ(m_b->TransitionFactor(), 0.0f) << "the re-show restarts its fade";
    EXPECT_EQ(Actived().front(), m_b);

    r.PopMenu();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(r.GetCurrMenu(), nullptr);
    EXPECT_FALSE(m_b->IsEnabled());
    // C has had no frame to fade since it was disabled, yet it is already off the list: pages
    // leave it on Enable(false), not when they vanish.
    EXPECT_TRUE(r.ActivedMenus().empty());
    r.PopMenu(); // empty stack: nothing
    EXPECT_TRUE(Stack().empty());

    r.GotoMenu<PageA>(false, false);
    // This overload takes the page itself, and its one flag is the replace flag, so A is dropped
    // from the stack.
    r.GotoMenu(m_c, true);
    EXPECT_EQ(Stack(), (std::vector<const BrevantTAVIKPage*>{m_c}));
    EXPECT_FALSE(m_a->IsEnabled());
}

TEST_F(PageTest, GotoMenuByIndexHidesEverythingElseAndLeavesTheStackEmpty) {
    MakeThreePages();
    BrevantTAVIKUIHandler& r = Registry();
    // One page is open through the stack and another was enabled directly. The jump by index must
    // clear both kinds.
    r.GotoMenu<PageA>(false, false);
    m_c->Enable(true);
    Step(30);
    r.GotoMenu(4); // 4 mod 3 = 1
    EXPECT_TRUE(Stack().empty());
    // Checked without a step in between: the other pages are switched off inside the call and do
    // not fade out.
    EXPECT_FALSE(Active(*m_a));
    EXPECT_FALSE(Active(*m_c));
    EXPECT_TRUE(m_b->IsEnabled());
    EXPECT_EQ(Actived(), (std::vector<const BrevantTAVIKPage*>{m_b}));
}

TEST_F(PageTest, HideAllMenusHidesAtOnceWithoutFading) {
    MakeThreePages();
    BrevantTAVIKUIHandler& r = Registry();
    r.GotoMenu<PageA>(false, false);
    m_b->Enable(true);
    m_c->Enable(true);
    Step(30);
    r.HideAllMenus();
    // The three pages are of different classes, so the casts give the braced list a single element
    // type.
    for (const BrevantTAVIKPage* p :
         {static_cast<BrevantTAVIKPage*>(m_a), static_cast<BrevantTAVIKPage*>(m_b),
          static_cast<BrevantTAVIKPage*>(m_c)}) {
        EXPECT_FALSE(p->IsEnabled());
        EXPECT_FALSE(Active(*p));
        EXPECT_EQ(Alpha(*p), 0.0f);
    }
    EXPECT_TRUE(r.ActivedMenus().empty());
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(r.IsMenuShowing<PageA>());
    EXPECT_TRUE(r.IsMenuNotShowing<PageB>());
}

TEST_F(PageTest, TheHideHelperSnapsItsOwnerAwayWhileAListedPageIsEnabled) {
    MakeHandler();
    // B has no backdrop here, so when C loses its touches below, the helper is the cause and not a
    // modal page above.
    MakeThreePages(false);
    m_c->m_helper.AddMenu<PageB>();
    m_c->m_helper.AddMenu<PageB>(); // listed once
    m_c->m_helper.AddMenu(m_b);
    // Adding by class and adding by pointer lead to the same entry, so three calls leave one.
    ASSERT_EQ(m_c->m_helper.m_list.size(), 1u);
    m_c->Enable(true);
    Step();
    EXPECT_EQ(Alpha(*m_c), 1.0f) << "with a helper the page snaps instead of fading";

    m_b->Enable(true);
    Step();
    EXPECT_EQ(Alpha(*m_c), 0.0f);
    EXPECT_FALSE(RaycasterOn(*m_c));
    EXPECT_FALSE(m_c->m_canvasGroup->interactable);
    // HasChanged() holds only for the frame in which the visibility flipped. The next step clears
    // it although B is still enabled.
    EXPECT_TRUE(m_c->m_helper.HasChanged());
    Step();
    EXPECT_FALSE(m_c->m_helper.HasChanged());
    Tap(kCentre);
    EXPECT_TRUE(m_c->clicks.empty());

    m_b->Enable(false);
    Step();
    EXPECT_EQ(Alpha(*m_c), 1.0f);
    EXPECT_TRUE(RaycasterOn(*m_c));
    EXPECT_TRUE(m_c->m_canvasGroup->interactable);
    Tap(kCentre);
    EXPECT_EQ(m_c->clicks, std::vector<std::string>{"CButton"});
}

TEST_F(PageTest, DestroyedPagesLeaveTheListsAndLoneRegistrylessPagesStillWork) {
    MakeThreePages();
    m_a->Enable(true);
    m_b->Enable(true);
    Registry().GotoMenu<PageC>(false, false);
    eng::Destroy(&m_b->GetEntity());
    Step();
    // Raising A sorts the active list again, now that B's entity is gone. B's entry must drop out,
    // leaving A above C.
    m_a->Enable(true);
    EXPECT_EQ(Actived(), (std::vector<const BrevantTAVIKPage*>{m_a, m_c}));
    EXPECT_EQ(Registry().GetMenu<PageB>(), nullptr);

    // A page without any registry keeps its order and skips the bookkeeping.
    ResetScene();
    eng::Entity* holder = eng::Entity::Create("Holder");
    holder->SetActive(false);
    // The single value fills the first option, the sorting order. With no registry to hand out a
    // new one, Enable() leaves it at 7.
    PageA& lone = AddPage<PageA>(holder, "Lone", PageOptions{7});
    holder->SetActive(true);
    lone.Enable(true);
    EXPECT_EQ(lone.GetSortingOrder(), 7);
    Step(30);
    EXPECT_GT(lone.TransitionFactor(), 0.9f);
}

TEST_F(PageTest, SetUpAgainFindsReferencesAddedLater) {
    eng::Entity* root = MakeRegistry();
    PageA& page = AddPage<PageA>(root, "Page");
    root->SetActive(true);
    ASSERT_FALSE(page.m_darkBG);
    ASSERT_FALSE(page.IsModalUI());
    // The same child name and Image that AddPage() uses for a modal page, but added after the page
    // has woken and looked for its references.
    eng::Entity* dark = eng::Entity::Create("DarkPanel", &page.GetEntity());
    dark->AddComponent<eng::Image>();
    Brevant::TAVIK::BrevantTAVIKPreSet::SetUpS(nullptr); // inactive pages included
    EXPECT_TRUE(page.m_darkBG);
    EXPECT_TRUE(page.IsModalUI());
    // Modality is worked out from the backdrop's current state, so the change counts at once
    // without another set-up.
    dark->GetComponent<eng::Image>()->raycastTarget = false;
    EXPECT_FALSE(page.IsModalUI()) << "a backdrop that lets touches through is not modal";

    // The flag is a one-time request: OnValidate() finds the cleared reference again and resets
    // the flag.
    page.m_validate = true;
    page.m_darkBG = nullptr;
    page.OnValidate();
    EXPECT_TRUE(page.m_darkBG);
    EXPECT_FALSE(page.m_validate);

    struct Refresh : Brevant::TAVIK::BrevantTAVIKOnValidate {};
    Refresh& r = eng::Entity::Create("Refresh")->AddComponent<Refresh>();
    // The base class answers true on the first call and false on the second, so work hung on it
    // runs once.
    EXPECT_TRUE(r.OnValidate());
    EXPECT_FALSE(r.OnValidate());
}

} // namespace
} // namespace page_test
