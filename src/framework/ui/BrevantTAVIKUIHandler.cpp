#include "framework/ui/BrevantTAVIKUIHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "framework/common/BrevantTAVIKAudioManager.h"

namespace Brevant::TAVIK {

const eng::StaticReset BrevantTAVIKUIHandler::s_reset("BrevantTAVIKUIHandler", [] { s_instance.Reset(); });

namespace {

bool IsExactly(const BrevantTAVIKPage* page, const std::type_info& type) {
    return page && typeid(*page) == type;
}

void Erase(std::vector<eng::Ref<BrevantTAVIKPage>>& list, const BrevantTAVIKPage* page) {
    std::erase_if(list, [&](const eng::Ref<BrevantTAVIKPage>& r) { return r.Get() == page; });
}

} // namespace

// --- Creation ------------------------------------------------------------------------------------

void BrevantTAVIKUIHandler::Awake() {
    if (BrevantTAVIKUIHandler* existing = s_instance.Get(); existing && existing != this) {
        eng::Log::Info("UIHandler: a registry exists already; the new one removes itself");
        eng::Destroy(&GetEntity());
        return;
    }
    s_instance = this;
    eng::DontDestroyOnLoad(&GetEntity());

    eng::Entity& self = GetEntity();
    m_menus.clear();
    m_found.clear();
    for (int i = 0; i < self.ChildCount(); ++i) {
        eng::Entity* child = self.Child(i);
        BrevantTAVIKPage* page = child ? child->GetComponent<BrevantTAVIKPage>() : nullptr;
        if (!page)
            eng::Log::Error("UIHandler: child " + std::to_string(i) + " ('" + (child ? child->Name() : "") +
                            "') carries no page");
        else
            page->SetIndex(i);
        m_menus.emplace_back(page); // keeps positions equal to child positions
    }
}

void BrevantTAVIKUIHandler::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

// --- Lookups -------------------------------------------------------------------------------------

BrevantTAVIKPage* BrevantTAVIKUIHandler::GetMenu(const std::type_info& type) const {
    for (const auto& ref : m_menus)
        if (BrevantTAVIKPage* page = ref.Get(); IsExactly(page, type)) return page;
    return nullptr;
}

eng::Entity* BrevantTAVIKUIHandler::GetMenuObj(const std::type_info& type) const {
    BrevantTAVIKPage* page = GetMenu(type);
    return page ? &page->GetEntity() : nullptr;
}

BrevantTAVIKPage* BrevantTAVIKUIHandler::GetCurrMenu() const {
    return m_menuStack.empty() ? nullptr : m_menuStack.back().Get();
}

bool BrevantTAVIKUIHandler::IsCurrMenu(const std::type_info& type) const {
    return IsExactly(GetCurrMenu(), type);
}

bool BrevantTAVIKUIHandler::IsMenuShowing(const std::type_info& type) const {
    const BrevantTAVIKPage* page = GetMenu(type);
    return page && page->GetEntity().ActiveSelf();
}

bool BrevantTAVIKUIHandler::IsMenuEnabled(const std::type_info& type) const {
    return std::any_of(m_activedMenus.begin(), m_activedMenus.end(),
                       [&](const eng::Ref<BrevantTAVIKPage>& r) { return IsExactly(r.Get(), type); });
}

bool BrevantTAVIKUIHandler::HaveModalNode() const {
    return std::any_of(m_activedMenus.begin(), m_activedMenus.end(), [](const eng::Ref<BrevantTAVIKPage>& r) {
        const BrevantTAVIKPage* page = r.Get();
        return page && page->IsModalUI();
    });
}

void BrevantTAVIKUIHandler::Show(const std::type_info& type, bool bShow) {
    if (BrevantTAVIKPage* page = GetMenu(type)) page->Show(bShow);
}

void BrevantTAVIKUIHandler::Enable(const std::type_info& type, bool bEnable) {
    if (BrevantTAVIKPage* page = GetMenu(type)) page->Enable(bEnable);
}

void BrevantTAVIKUIHandler::UpdateSortingOrder(const std::type_info& type) {
    if (BrevantTAVIKPage* page = GetMenu(type)) page->SetSortingOrder(NextSortingOrder());
}

// --- Enable bookkeeping --------------------------------------------------------------------------

bool BrevantTAVIKUIHandler::IsDestroyed(const eng::Ref<BrevantTAVIKPage>& ref) {
    const BrevantTAVIKPage* page = ref.Get();
    return !page || page->IsPendingDestroy() || page->GetEntity().IsPendingDestroy();
}

void BrevantTAVIKUIHandler::RemoveDestroyed() {
    for (auto* list : {&m_activedMenus, &m_menuStack})
        for (std::size_t i = list->size(); i-- > 0;)
            if (IsDestroyed((*list)[i])) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
}

void BrevantTAVIKUIHandler::TouchPass() {
    bool modalMet = false;
    for (const auto& ref : m_activedMenus) {
        BrevantTAVIKPage* page = ref.Get();
        if (!page) continue;
        if (modalMet) {
            page->DisableRaycaster();
            continue;
        }
        page->EnableRaycaster();
        modalMet = page->IsModalUI();
    }
}

void BrevantTAVIKUIHandler::OnMenuEnable(BrevantTAVIKPage* page) {
    if (!page) return;
    RemoveDestroyed();
    const bool listed = std::any_of(m_activedMenus.begin(), m_activedMenus.end(),
                                    [&](const eng::Ref<BrevantTAVIKPage>& r) { return r.Get() == page; });
    if (!listed) m_activedMenus.emplace_back(page);
    std::stable_sort(m_activedMenus.begin(), m_activedMenus.end(),
                     [](const eng::Ref<BrevantTAVIKPage>& a, const eng::Ref<BrevantTAVIKPage>& b) {
                         return BrevantTAVIKPage::SortingOrderSort(a.Get(), b.Get()) < 0;
                     });
    m_lasMenu = m_activedMenus.front();
    TouchPass();
}

void BrevantTAVIKUIHandler::OnMenuDisable(BrevantTAVIKPage* page) {
    if (!page) return;
    RemoveDestroyed();
    Erase(m_activedMenus, page);
    if (!m_activedMenus.empty()) m_lasMenu = m_activedMenus.front();
    TouchPass();
}

// --- Stack ---------------------------------------------------------------------------------------

void BrevantTAVIKUIHandler::Reopen(BrevantTAVIKPage* page) {
    page->UpdateSortingOrder();
    page->Show(false);
    page->Enable(true);
    page->Show(true);
}

void BrevantTAVIKUIHandler::PushOnTop(BrevantTAVIKPage* page) {
    Erase(m_menuStack, page);
    m_menuStack.emplace_back(page);
}

void BrevantTAVIKUIHandler::GotoMenu(const std::type_info& type, bool bReplaceStack, bool bReplaceLast) {
    BrevantTAVIKPage* page = GetMenu(type);
    if (!page) return;
    RemoveDestroyed();
    BrevantTAVIKPage* current = GetCurrMenu();
    if (bReplaceStack)
        m_menuStack.clear();
    else if (current && bReplaceLast)
        m_menuStack.pop_back();
    if (current) current->Enable(false);
    Reopen(page);
    PushOnTop(page);
}

void BrevantTAVIKUIHandler::GotoMenu(BrevantTAVIKPage* page, bool bReplaceStack) {
    if (!page) {
        eng::Log::Warning("UIHandler: GotoMenu without a page");
        return;
    }
    RemoveDestroyed();
    if (BrevantTAVIKPage* current = GetCurrMenu()) current->Enable(false);
    if (bReplaceStack) m_menuStack.clear();
    Reopen(page);
    PushOnTop(page);
}

void BrevantTAVIKUIHandler::GotoMenu(int nIndex) {
    RemoveDestroyed();
    if (m_menus.empty()) return;
    HideAllMenus();
    const int count = static_cast<int>(m_menus.size());
    const int index = ((nIndex % count) + count) % count; // a negative index counts from the end
    if (BrevantTAVIKPage* page = m_menus[static_cast<std::size_t>(index)].Get()) {
        page->Show(true);
        page->Enable(true);
    }
}

void BrevantTAVIKUIHandler::PopMenu() {
    if (m_menuStack.empty()) return;
    RemoveDestroyed();
    if (m_menuStack.empty()) return;
    if (BrevantTAVIKPage* last = m_menuStack.back().Get()) last->Enable(false);
    m_menuStack.pop_back();
    if (BrevantTAVIKPage* below = GetCurrMenu()) Reopen(below);
}

void BrevantTAVIKUIHandler::HideAllMenus() {
    // A copy: disabling changes the lists the pages report to.
    const auto menus = m_menus;
    for (const auto& ref : menus)
        if (BrevantTAVIKPage* page = ref.Get()) {
            page->Enable(false);
            page->Show(false);
        }
    m_menuStack.clear();
}

void BrevantTAVIKUIHandler::ButtonClicked() { BrevantTAVIKAudioManager::ButtonClicked(); }

} // namespace Brevant::TAVIK
