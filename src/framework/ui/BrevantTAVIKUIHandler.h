#pragma once
// The page registry: exactly one per run, persistent, with every menu page as a direct child.
// Game code reaches its menus with GetMenu<T>() and opens and closes them with Enable; the
// registry keeps the enabled pages sorted by draw order and decides which of them take touches
// (from the top down to the first modal page). It also offers a page stack.

#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "framework/ui/BrevantTAVIKPage.h"

namespace eng {
class Entity;
}

namespace Brevant::TAVIK {

class BrevantTAVIKUIHandler : public eng::Component {
public:
    /// The registry, or null when none exists.
    static BrevantTAVIKUIHandler* I() { return s_instance.Get(); }
    /// The last sorting order handed out; only grows.
    int SortingOrder() const { return m_nSortingOrder; }
    /// The enabled pages, highest sorting order first.
    const std::vector<eng::Ref<BrevantTAVIKPage>>& ActivedMenus() const { return m_activedMenus; }
    /// The registered pages, in child order.
    const std::vector<eng::Ref<BrevantTAVIKPage>>& Menus() const { return m_menus; }
    /// The page stack, bottom first.
    const std::vector<eng::Ref<BrevantTAVIKPage>>& MenuStack() const { return m_menuStack; }
    /// The topmost enabled page after the last enable or disable.
    BrevantTAVIKPage* LastMenu() const { return m_lasMenu.Get(); }

    /// The registered page of exactly that class, or null.
    BrevantTAVIKPage* GetMenu(const std::type_info& type) const;
    /// The T on the entity of the registered page of class T, or null.
    template <class T>
    T* GetMenu() const;
    /// The registry's page of class T; null when there is no registry or no such page.
    template <class T>
    static T* Find() {
        const BrevantTAVIKUIHandler* registry = I();
        return registry ? registry->GetMenu<T>() : nullptr;
    }
    /// The entity of the registered page of that class, or null.
    eng::Entity* GetMenuObj(const std::type_info& type) const;
    /// The first page of class T in the stack, from the bottom; null if none.
    template <class T>
    T* GetUIPage() const;
    /// The top of the stack, or null.
    BrevantTAVIKPage* GetCurrMenu() const;
    bool IsCurrMenu(const std::type_info& type) const;
    /// The page exists and its entity is active.
    bool IsMenuShowing(const std::type_info& type) const;
    bool IsMenuNotShowing(const std::type_info& type) const { return !IsMenuShowing(type); }
    /// A page of that class is among the enabled pages.
    bool IsMenuEnabled(const std::type_info& type) const;
    /// Some enabled page is modal.
    bool HaveModalNode() const;
    void Show(const std::type_info& type, bool bShow);
    void Enable(const std::type_info& type, bool bEnable);
    /// Gives the page the next sorting order, even when pinned or m_dontChangeOrder.
    void UpdateSortingOrder(const std::type_info& type);

    /// Bookkeeping of BrevantTAVIKPage::Enable(true).
    void OnMenuEnable(BrevantTAVIKPage* page);
    /// Bookkeeping of BrevantTAVIKPage::Enable(false).
    void OnMenuDisable(BrevantTAVIKPage* page);

    /// Opens the page of that class on the stack (replacing the stack or its top when asked).
    void GotoMenu(const std::type_info& type, bool bReplaceStack, bool bReplaceLast);
    /// Opens the page on the stack; without bReplaceStack the previous page stays below it.
    void GotoMenu(BrevantTAVIKPage* page, bool bReplaceStack);
    /// Hides everything and opens the registered page at nIndex (wrapped); the stack stays empty.
    void GotoMenu(int nIndex);
    /// Closes the top of the stack and reopens the page below it.
    void PopMenu();
    /// Every page disabled and switched off at once; the stack emptied.
    void HideAllMenus();
    void ClearMenuStack() { m_menuStack.clear(); }

    template <class T>
    bool IsCurrMenu() const {
        return IsCurrMenu(typeid(T));
    }
    template <class T>
    bool IsMenuShowing() const {
        return IsMenuShowing(typeid(T));
    }
    template <class T>
    bool IsMenuNotShowing() const {
        return IsMenuNotShowing(typeid(T));
    }
    template <class T>
    bool IsMenuEnabled() const {
        return IsMenuEnabled(typeid(T));
    }
    template <class T>
    void Show(bool bShow) {
        Show(typeid(T), bShow);
    }
    template <class T>
    void Enable(bool bEnable) {
        Enable(typeid(T), bEnable);
    }
    template <class T>
    void GotoMenu(bool bReplaceStack, bool bReplaceLast) {
        GotoMenu(typeid(T), bReplaceStack, bReplaceLast);
    }

    /// The click of every page button.
    static void ButtonClicked();

protected:
    /// A second registry destroys its own entity; the first becomes I, persists and registers
    /// its direct children.
    void Awake() override;
    void OnDestroy() override;

private:
    friend class BrevantTAVIKPage;

    /// Raises the sorting order by one and returns it.
    int NextSortingOrder() { return ++m_nSortingOrder; }
    /// Drops destroyed pages from the enabled list and the stack.
    void RemoveDestroyed();
    /// From the top down to the first modal page the raycasters are on; below it they are off.
    void TouchPass();
    /// Raise, switch off, enable and show: restarts the page's enable-time behaviour.
    static void Reopen(BrevantTAVIKPage* page);
    /// Moves the page to the top of the stack.
    void PushOnTop(BrevantTAVIKPage* page);
    static bool IsDestroyed(const eng::Ref<BrevantTAVIKPage>& ref);

    static inline eng::Ref<BrevantTAVIKUIHandler> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;

    std::vector<eng::Ref<BrevantTAVIKPage>> m_menus;
    std::vector<eng::Ref<BrevantTAVIKPage>> m_menuStack;
    int m_nSortingOrder = 0;
    eng::Ref<BrevantTAVIKPage> m_lasMenu;
    std::vector<eng::Ref<BrevantTAVIKPage>> m_activedMenus;
    /// One address per class: answers are found by comparing it, where comparing type_info
    /// objects of different classes compares their names.
    template <class T>
    static inline char s_menuKey = 0; // writable, so no linker folds two of them into one
    /// GetMenu<T> answers, asked for every frame by battle code: kept while the page and the
    /// component live. Pages only register in Awake and components are only appended, so a live
    /// answer stays the one a fresh look-up would give.
    struct FoundMenu {
        const void* key;
        eng::Ref<BrevantTAVIKPage> page;
        eng::Ref<eng::Component> component;
    };
    mutable std::vector<FoundMenu> m_found;
};

template <class T>
T* BrevantTAVIKUIHandler::GetMenu() const {
    for (const FoundMenu& found : m_found) {
        if (found.key != &s_menuKey<T>) continue;
        eng::Component* component = found.component.Get();
        if (found.page.Get() && component && !component->IsPendingDestroy())
            return static_cast<T*>(component);
        break;
    }
    BrevantTAVIKPage* page = GetMenu(typeid(T));
    T* component = page ? page->GetEntity().template GetComponent<T>() : nullptr;
    if (component) {
        std::erase_if(m_found, [](const FoundMenu& found) { return found.key == &s_menuKey<T>; });
        m_found.push_back(
            {&s_menuKey<T>, eng::Ref<BrevantTAVIKPage>(page), eng::Ref<eng::Component>(component)});
    }
    return component;
}

template <class T>
T* BrevantTAVIKUIHandler::GetUIPage() const {
    for (const auto& ref : m_menuStack) {
        BrevantTAVIKPage* page = ref.Get();
        if (page && typeid(*page) == typeid(T)) return static_cast<T*>(page);
    }
    return nullptr;
}

} // namespace Brevant::TAVIK
