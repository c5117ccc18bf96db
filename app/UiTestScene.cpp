#include "app/UiTestScene.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "framework/ui/BrevantTAVIKRadiusTouchUI.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/art/BrevantGArt.h"

namespace bastion {
namespace {

using namespace Brevant::TAVIK;

// Counts the taps that reach its button and shows the count.
class UiTestPage : public BrevantTAVIKPage {
public:
    int taps = 0;
    eng::Ref<eng::Text> counter;

    void OnButtonClicked(eng::Button* button) override {
        BrevantTAVIKPage::OnButtonClicked(button);
        if (!IsName(button, "TapTarget")) return;
        ++taps;
        if (counter) counter->text = "Taps: " + std::to_string(taps);
    }
};

eng::RectTransform& Rect(eng::Entity* e, glm::vec2 position, glm::vec2 size) {
    auto& rt = e->AddComponent<eng::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

eng::Text& Label(eng::Entity* parent, const char* name, glm::vec2 position, glm::vec2 size,
                 const std::string& text, int fontSize) {
    eng::Entity* e = eng::Entity::Create(name, parent);
    Rect(e, position, size);
    auto& label = e->AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = eng::Text::MiddleCenter;
    label.color = glm::vec4(0.16f, 0.12f, 0.24f, 1.0f);
    return label;
}

void BuildScene() {
    Brevant::BrevantGArt::RegisterAll();
    eng::Entity* camera = eng::Entity::Create("Main Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<eng::Camera>().backgroundColor = glm::vec4(0.36f, 0.62f, 0.86f, 1.0f);

    eng::Entity::Create("EventSystem")->AddComponent<BrevantTAVIKRadiusRaycastHandler>();

    // Pages are built below an inactive registry so their settings are in place when they wake.
    eng::Entity* registry = eng::Entity::Create("UIHandler");
    registry->SetActive(false);
    registry->AddComponent<BrevantTAVIKUIHandler>();

    eng::Entity* pageEntity = eng::Entity::Create("UiTestPage", registry);
    pageEntity->AddComponent<eng::RectTransform>();
    pageEntity->AddComponent<eng::Canvas>().sortingOrder = 10;
    pageEntity->AddComponent<eng::CanvasGroup>();
    pageEntity->AddComponent<BrevantTAVIKRadiusRaycaster>();

    eng::Entity* panel = eng::Entity::Create("Panel", pageEntity);
    Rect(panel, {0.0f, 20.0f}, {440.0f, 300.0f});
    auto& panelImage = panel->AddComponent<eng::Image>();
    panelImage.SetSprite("UI/Panel");
    panelImage.type = eng::Image::Sliced;
    panelImage.raycastTarget = false;

    Label(panel, "Title", {0.0f, 110.0f}, {400.0f, 50.0f}, "<b>Treasury</b>", 34);
    Label(panel, "Wallet", {0.0f, 40.0f}, {400.0f, 80.0f},
          "<sprite=0> 120 <color=#E8A000>gold coins</color>\n<sprite=1> 5 <color=#1FA5D6>diamonds</color>",
          28);
    eng::Text& counter = Label(panel, "TapCount", {0.0f, -30.0f}, {400.0f, 40.0f}, "Taps: 0", 26);

    eng::Entity* target = eng::Entity::Create("TapTarget", panel);
    Rect(target, {0.0f, -95.0f}, {40.0f, 40.0f});
    target->AddComponent<eng::Image>().SetSprite("UI/ButtonGreen");
    target->AddComponent<eng::Button>();
    target->AddComponent<BrevantTAVIKRadiusTouchUI>(); // 35 units of touch radius on every side

    auto& page = pageEntity->AddComponent<UiTestPage>();
    page.counter = &counter;
    registry->SetActive(true);
    page.Enable(true);
}

} // namespace

void RegisterUiTestScene() { eng::SceneManager::Register(UI_TEST_SCENE, BuildScene); }

} // namespace bastion
