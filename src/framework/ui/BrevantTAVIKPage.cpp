#include "framework/ui/BrevantTAVIKPage.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"

namespace Brevant::TAVIK {
namespace {

constexpr float kShownThreshold = 0.9f;   // above this the page reacts to the back key
constexpr float kHiddenThreshold = 0.01f; // below this a fading page switches itself off

bool Listed(const std::vector<eng::Ref<BrevantTAVIKPage>>& list, const BrevantTAVIKPage* page) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == page; });
}

} // namespace

// --- Helper ------------------------------------------------------------------------------------

void BrevantTAVIKPage::Helper::AddMenu(const std::type_info& type) {
    BrevantTAVIKUIHandler* registry = BrevantTAVIKUIHandler::I();
    if (!registry) return;
    BrevantTAVIKPage* page = registry->GetMenu(type);
    if (!page || Listed(m_list, page)) return;
    m_list.emplace_back(page);
}

void BrevantTAVIKPage::Helper::AddMenu(BrevantTAVIKPage* page) {
    if (!page || Listed(m_list, page)) return;
    m_list.emplace_back(page);
}

void BrevantTAVIKPage::Helper::Clear() { m_list.clear(); }

bool BrevantTAVIKPage::Helper::ShouldHide() {
    bool found = false;
    for (const auto& ref : m_list) {
        const BrevantTAVIKPage* page = ref.Get();
        if (page && page->IsEnabled()) {
            found = true;
            break;
        }
    }
    m_hasChanged = found != m_statusRem;
    m_statusRem = found;
    return found;
}

// --- Creation and references --------------------------------------------------------------------

void BrevantTAVIKPage::Awake() {
    SetUp(false);
    if (!m_canvasGroup)
        eng::Log::Warning("Page '" + GetEntity().Name() +
                          "' has no CanvasGroup: it can neither fade nor be enabled");
    if (!m_canvas) eng::Log::Warning("Page '" + GetEntity().Name() + "' has no Canvas of its own");
    m_fTransitionFactor = 0.0f;
    SetOpacity(0.0f);
    Enable(false);
    Show(false);
    UpdateButtonOnClickedListenter(false);
    if (m_dontUseRaycaster) DisableRaycaster();
}

void BrevantTAVIKPage::SetUp(bool editor) {
    eng::Entity& self = GetEntity();
    if (editor || !m_canvasGroup) m_canvasGroup = self.GetComponent<eng::CanvasGroup>();
    if (editor || !m_canvas) m_canvas = self.GetComponent<eng::Canvas>();
    if (editor || !m_darkBG) {
        eng::Entity* dark = self.FindChild("DarkPanel");
        m_darkBG = dark ? dark->GetComponent<eng::Image>() : nullptr;
    }
    if (editor || m_buttons.empty()) {
        m_buttons.clear();
        for (eng::Button* b : self.GetComponentsInChildren<eng::Button>(true)) m_buttons.emplace_back(b);
    }
    if (editor || !m_raycaster) m_raycaster = self.GetComponent<BrevantTAVIKRadiusRaycaster>();
}

void BrevantTAVIKPage::OnValidate() {
    if (!m_validate) return;
    m_validate = false;
    SetUp(true);
}

// --- Per frame -----------------------------------------------------------------------------------

void BrevantTAVIKPage::Update() {
    // Menus fade on real frame time, so a paused game still opens and closes them.
    const float dt = eng::Time::DeltaTime();
    if (IsEnabled()) {
        m_fTransitionFactor =
            eng::SmoothDamp(m_fTransitionFactor, 1.0f, m_fVelocity, m_fSmoothDampTime, eng::kInfinity, dt);
        if (m_fTransitionFactor > kShownThreshold && !m_dontUseRaycaster &&
            eng::Input::BackKeyDownThisFrame())
            OnBackButtonDown();
    } else {
        m_fTransitionFactor =
            eng::SmoothDamp(m_fTransitionFactor, 0.0f, m_fVelocity, m_fSmoothDampTime, eng::kInfinity, dt);
        if (m_fTransitionFactor < kHiddenThreshold) Show(false);
    }
    SetOpacity(m_fTransitionFactor);
    m_timer += dt;

    if (IsEnabled() && !m_helper.m_list.empty()) {
        eng::CanvasGroup* group = m_canvasGroup.Get();
        BrevantTAVIKRadiusRaycaster* raycaster = m_raycaster.Get();
        const bool raycasterOn = raycaster && raycaster->Enabled();
        const bool interactable = group && group->interactable;
        if (m_helper.ShouldHide()) {
            SetOpacity(0.0f);
            if (raycasterOn || interactable) {
                DisableRaycaster();
                if (group) group->interactable = false;
            }
        } else {
            SetOpacity(1.0f);
            if (!raycasterOn || !interactable) {
                EnableRaycaster();
                if (group) group->interactable = true;
            }
        }
    }
}

void BrevantTAVIKPage::OnDisable() {
    m_fTransitionFactor = 0.0f;
    SetOpacity(0.0f);
}

void BrevantTAVIKPage::SetOpacity(float alpha) {
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->alpha = alpha;
}

// --- Enable and show -----------------------------------------------------------------------------

void BrevantTAVIKPage::Enable(bool bEnable) {
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->blocksRaycasts = bEnable;
    BrevantTAVIKUIHandler* registry = BrevantTAVIKUIHandler::I();
    if (bEnable) {
        GetEntity().SetActive(true);
        m_timer = 0.0f;
        UpdateSortingOrder();
        if (registry) registry->OnMenuEnable(this);
    } else if (registry) {
        // Stays active: the per-frame step fades it out and then switches it off.
        registry->OnMenuDisable(this);
    }
}

bool BrevantTAVIKPage::IsEnabled() const {
    const eng::CanvasGroup* group = m_canvasGroup.Get();
    return group && group->blocksRaycasts;
}

void BrevantTAVIKPage::Show(bool bShow) { GetEntity().SetActive(bShow); }

void BrevantTAVIKPage::UpdateSortingOrder() {
    if (GetSortingOrder() == kPinnedSortingOrder || m_dontChangeOrder) return;
    BrevantTAVIKUIHandler* registry = BrevantTAVIKUIHandler::I();
    if (!registry) return;
    SetSortingOrder(registry->NextSortingOrder());
}

void BrevantTAVIKPage::SetSortingOrder(int order) {
    if (eng::Canvas* canvas = m_canvas.Get()) canvas->sortingOrder = order;
}

int BrevantTAVIKPage::GetSortingOrder() const {
    const eng::Canvas* canvas = m_canvas.Get();
    return canvas ? canvas->sortingOrder : 0;
}

void BrevantTAVIKPage::EnableRaycaster() {
    if (m_dontUseRaycaster) return;
    if (BrevantTAVIKRadiusRaycaster* raycaster = m_raycaster.Get()) raycaster->SetEnabled(true);
}

void BrevantTAVIKPage::DisableRaycaster() {
    if (BrevantTAVIKRadiusRaycaster* raycaster = m_raycaster.Get()) raycaster->SetEnabled(false);
}

eng::Canvas* BrevantTAVIKPage::GetCanvas() const { return m_canvas.Get(); }

bool BrevantTAVIKPage::IsModalUI() const {
    if (m_dontUseRaycaster) return false;
    const eng::Image* dark = m_darkBG.Get();
    return dark && dark->raycastTarget;
}

// --- Buttons -------------------------------------------------------------------------------------

void BrevantTAVIKPage::OnButtonClicked(eng::Button* button) {
    eng::Log::Info(button ? button->GetEntity().Name() : std::string("(no button)"));
    BrevantTAVIKUIHandler::ButtonClicked();
}

void BrevantTAVIKPage::OnMessageReceiver(MB, const std::string&) {}

void BrevantTAVIKPage::OnBackButtonDown() { BrevantTAVIKUIHandler::ButtonClicked(); }

void BrevantTAVIKPage::UpdateButtonOnClickedListenter(bool reset) {
    if (reset || m_buttons.empty()) {
        m_buttons.clear();
        for (eng::Button* b : GetEntity().GetComponentsInChildren<eng::Button>(true))
            m_buttons.emplace_back(b);
    }
    for (const auto& ref : m_buttons)
        if (eng::Button* b = ref.Get()) WireButton(b);
}

void BrevantTAVIKPage::AddButton(eng::Button* button) {
    if (!button) {
        eng::Log::Warning("Page '" + GetEntity().Name() + "': AddButton without a button");
        return;
    }
    WireButton(button);
}

void BrevantTAVIKPage::WireButton(eng::Button* button) {
    button->onClick.RemoveAllListeners();
    eng::Ref<BrevantTAVIKPage> self(this);
    eng::Ref<eng::Button> target(button);
    button->onClick.AddListener([self, target] {
        // Either side may be gone by the time a click arrives.
        if (BrevantTAVIKPage* page = self.Get()) page->OnButtonClicked(target.Get());
    });
}

int BrevantTAVIKPage::SortingOrderSort(const BrevantTAVIKPage* m1, const BrevantTAVIKPage* m2) {
    if (m1 == m2) return 0;
    const int o1 = m1 ? m1->GetSortingOrder() : 0;
    const int o2 = m2 ? m2->GetSortingOrder() : 0;
    if (o1 > o2) return -1;
    if (o1 < o2) return 1;
    return 0;
}

bool BrevantTAVIKPage::IsName(const eng::Button* button, const std::string& bname) {
    return button && button->GetEntity().Name() == bname;
}

} // namespace Brevant::TAVIK
