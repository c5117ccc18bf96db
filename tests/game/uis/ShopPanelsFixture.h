#pragma once
// The skin, skill and shop panels in the real home screen over the battle scene: the level's
// catalog holds the test units with the shipped skins and skills, the home screen is open, and
// taps go through the real input queue.

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGCanUpgradeIndicator.h"
#include "game/uis/BrevantGUpgradeNotifi.h"
#include "game/uis/HomeSceneFixture.h"

namespace shop_test {

using namespace home_test;
using Res = BrevantGGameplayResources;

class ShopPanelsTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        m_lm = LoadLevel();
        ASSERT_NE(m_lm, nullptr);
        Res::Content content = level_test::TestContent();
        const Res::Content shipped = Res::LoadContent(Res::DefaultDir());
        content.m_skins = shipped.m_skins;
        content.m_skills = shipped.m_skills;
        content.m_currencyDesc = shipped.m_currencyDesc;
        m_lm->m_gameplayResources->SetContent(content);
        ASSERT_TRUE(m_home->IsEnabled()) << "the level opens the home screen";
    }

    /// Taps the tab's button and lets the panel settle.
    void ShowTab(Tab tab) {
        ASSERT_TRUE(TapTab(tab));
        ASSERT_EQ(Current(), tab);
        Step();
    }

    template <class T>
    T* Panel(Tab tab) const {
        return dynamic_cast<T*>(m_home->GetTabPanel(tab));
    }

    /// The label of that name below the active entity `parent` (both found by name).
    static eng::Text* LabelOf(const std::string& parent, const std::string& child) {
        eng::Entity* p = FindActive(parent);
        eng::Entity* c = p ? p->FindChild(child) : nullptr;
        return c ? c->GetComponent<eng::Text>() : nullptr;
    }
    static std::string TextOf(const eng::Text* text) { return text ? text->text : std::string("<none>"); }

    bool DotShown(Tab tab) const {
        const BrevantGTabButton* button = TabButton(tab);
        return button && button->m_notifi && button->m_notifi->IsShowing();
    }
    static bool Interactable(const std::string& name) {
        const eng::Entity* e = FindActive(name);
        const eng::Button* b = e ? e->GetComponent<eng::Button>() : nullptr;
        return b && b->IsInteractable();
    }

    static float Held(Currency c) { return Progress::GetGameCurrency(c); }
    static void Give(float amount, Currency c) { Progress::SetGameCurrency(amount, c, 0); }

    BrevantGLevelManager* m_lm = nullptr;
};

} // namespace shop_test
