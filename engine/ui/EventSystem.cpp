#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Slider.h"

namespace eng {

// The pointer of a finished run is forgotten with its entities.
const StaticReset kEventSystemReset("EventSystem", &EventSystem::Reset);

namespace {

constexpr int kDefaultDragThreshold = 10;
constexpr double kMultiClickSeconds = 0.3;

struct EventState {
    std::vector<Ref<BaseRaycaster>> raycasters;
    Ref<BaseRaycaster> modal;
    PointerEventData pointer;
    Ref<Entity> lastPress;
    Ref<Entity> selected;
    bool pressed = false;
    int dragThreshold = kDefaultDragThreshold;
    int hookId = 0;
};

EventState& State() {
    static EventState state;
    return state;
}

// The components of one entity that handle T, by Ref, so a handler that destroys another
// component (or the entity) never leaves us calling freed memory.
template <class T>
std::vector<Ref<Component>> HandlersOn(const Entity& entity) {
    std::vector<Ref<Component>> out;
    for (const auto& c : entity.Components())
        if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled() && !c->IsPendingDestroy())
            out.emplace_back(c.get());
    return out;
}

template <class T, class Fn>
bool Execute(Entity* target, Fn&& fn) {
    if (!target) return false;
    auto handlers = HandlersOn<T>(*target);
    for (const Ref<Component>& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
    return !handlers.empty();
}

/// The hit entity or its nearest parent that handles T.
template <class T>
Entity* EventHandler(Entity* start) {
    for (Entity* e = start; e; e = e->Parent())
        if (!HandlersOn<T>(*e).empty()) return e;
    return nullptr;
}

template <class T, class Fn>
Entity* ExecuteHierarchy(Entity* start, Fn&& fn) {
    Entity* handler = EventHandler<T>(start);
    if (handler) Execute<T>(handler, fn);
    return handler;
}

Entity* CommonRoot(Entity* a, Entity* b) {
    for (Entity* x = a; x; x = x->Parent())
        if (b && b->IsChildOf(x)) return x;
    return nullptr;
}

void SendExit(Entity* entity, PointerEventData& data) {
    Execute<IPointerExitHandler>(entity, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
}

// Exits what the pointer left and enters what it is now over, up to the common parent.
void UpdateHover(Entity* newEnter) {
    PointerEventData& p = State().pointer;
    Entity* oldEnter = p.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        auto hovered = p.hovered;
        p.hovered.clear();
        for (const Ref<Entity>& h : hovered) SendExit(h.Get(), p);
        p.pointerEnter = nullptr;
        if (!newEnter) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;

    Entity* common = CommonRoot(oldEnter, newEnter);
    for (Entity* e = oldEnter; e && e != common; e = e->Parent()) {
        Ref<Entity> ref(e);
        std::erase_if(p.hovered, [&](const Ref<Entity>& h) { return h == ref || !h; });
        SendExit(e, p);
    }
    p.pointerEnter = newEnter;
    std::vector<Ref<Entity>> chain;
    for (Entity* e = newEnter; e && e != common; e = e->Parent()) chain.emplace_back(e);
    std::size_t at = 0; // deepest first, ahead of the parents already hovered
    for (const Ref<Entity>& ref : chain) {
        Entity* e = ref.Get();
        if (!e) continue;
        p.hovered.insert(p.hovered.begin() + static_cast<std::ptrdiff_t>(at++), ref);
        Execute<IPointerEnterHandler>(e, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

// Moves the pointer: position, delta, what is under it, hover.
void MovePointerTo(const glm::vec2& position) {
    PointerEventData& p = State().pointer;
    p.delta = position - p.position;
    p.position = position;
    p.Reset();
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(p, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    UpdateHover(p.pointerCurrentRaycast.entity.Get());
}

void ProcessDrag() {
    EventState& s = State();
    PointerEventData& p = s.pointer;
    if (!s.pressed || !p.pointerDrag) return;
    if (!p.dragging) {
        const glm::vec2 moved = p.position - p.pressPosition;
        const float threshold = static_cast<float>(s.dragThreshold);
        if (p.useDragThreshold && glm::dot(moved, moved) <= threshold * threshold) return;
        Execute<IBeginDragHandler>(p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag taken over by another handler (a scroll view around a button) ends the press.
    if (!(p.pointerPress == p.pointerDrag)) {
        Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

struct SortKey {
    const BaseRaycaster* module = nullptr;
    std::optional<float> cameraDepth;
    int sortOrderPriority = INT_MIN;
    int renderOrderPriority = INT_MIN;
};

} // namespace

void EventSystem::Install() {
    EventState& s = State();
    // Remove and add again: a hook id may be stale after Engine::Shutdown, and there must be one.
    if (s.hookId) Engine::RemoveHook(s.hookId);
    s.hookId = Engine::AddHook(FramePhase::Input, [] {
        Canvas::UpdateAllRoots();
        Input::ProcessFrame();
    });
}

void EventSystem::Uninstall() {
    EventState& s = State();
    if (s.hookId) Engine::RemoveHook(s.hookId);
    s.hookId = 0;
}

bool EventSystem::Installed() { return State().hookId != 0; }

void EventSystem::RegisterRaycaster(BaseRaycaster* raycaster) {
    auto& list = State().raycasters;
    Ref<BaseRaycaster> ref(raycaster);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void EventSystem::SetModalRaycaster(BaseRaycaster* raycaster) { State().modal = raycaster; }

void EventSystem::UnregisterRaycaster(BaseRaycaster* raycaster) {
    Ref<BaseRaycaster> ref(raycaster);
    std::erase_if(State().raycasters, [&](const Ref<BaseRaycaster>& r) { return r == ref || !r; });
}

std::vector<BaseRaycaster*> EventSystem::Raycasters() {
    std::vector<BaseRaycaster*> out;
    for (const auto& r : State().raycasters)
        if (BaseRaycaster* b = r.Get()) out.push_back(b);
    return out;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    if (BaseRaycaster* modal = State().modal.Get(); modal && modal->IsActiveAndEnabled()) {
        modal->Raycast(eventData, results);
        return; // one module: its own order stands
    }
    for (BaseRaycaster* r : Raycasters())
        if (r->IsActiveAndEnabled()) r->Raycast(eventData, results);
    if (results.size() < 2) return;

    // Module priorities, looked up once per module rather than once per comparison.
    std::vector<SortKey> keys;
    auto keyOf = [&](const RaycastResult& r) -> const SortKey& {
        const BaseRaycaster* m = r.module.Get();
        for (const SortKey& k : keys)
            if (k.module == m) return k;
        SortKey k;
        k.module = m;
        if (m) {
            if (const Camera* cam = m->EventCamera()) k.cameraDepth = cam->depth;
            k.sortOrderPriority = m->SortOrderPriority();
            k.renderOrderPriority = m->RenderOrderPriority();
        }
        keys.push_back(k);
        return keys.back();
    };
    for (const RaycastResult& r : results) keyOf(r);

    // true when a comes before b
    auto before = [&](const RaycastResult& a, const RaycastResult& b) {
        const SortKey& ka = keyOf(a);
        const SortKey& kb = keyOf(b);
        if (ka.module != kb.module) {
            if (ka.cameraDepth && kb.cameraDepth && *ka.cameraDepth != *kb.cameraDepth)
                return *ka.cameraDepth > *kb.cameraDepth;
            if (ka.sortOrderPriority != kb.sortOrderPriority)
                return ka.sortOrderPriority > kb.sortOrderPriority;
            if (ka.renderOrderPriority != kb.renderOrderPriority)
                return ka.renderOrderPriority > kb.renderOrderPriority;
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    };
    std::stable_sort(results.begin(), results.end(), before);
}

std::vector<RaycastResult> EventSystem::RaycastAt(const glm::vec2& screen) {
    PointerEventData data;
    data.position = screen;
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    return hits;
}

std::vector<RaycastResult> EventSystem::HitsUnderPointer() { return RaycastAt(State().pointer.position); }

bool EventSystem::IsPointerOverGameObject() { return !HitsUnderPointer().empty(); }

const PointerEventData& EventSystem::Pointer() { return State().pointer; }

int EventSystem::DragThreshold() { return State().dragThreshold; }

void EventSystem::SetDragThreshold(int pixels) {
    if (pixels < 0) {
        Log::Warning("EventSystem: a negative drag threshold makes no sense; using 0");
        pixels = 0;
    }
    State().dragThreshold = pixels;
}

namespace {

// The control a press on `e` selects: the nearest button or slider at or above it, when it
// takes presses; a press on a switched-off control selects nothing.
Entity* SelectableAt(Entity* e) {
    for (; e; e = e->Parent()) {
        if (const Button* button = e->GetComponent<Button>()) return button->interactable ? e : nullptr;
        if (const Slider* slider = e->GetComponent<Slider>()) return slider->interactable ? e : nullptr;
    }
    return nullptr;
}

} // namespace

Entity* EventSystem::CurrentSelected() { return State().selected.Get(); }

void EventSystem::SetSelected(Entity* entity) { State().selected = entity; }

void EventSystem::ProcessPointerDown(const glm::vec2& position) {
    EventState& s = State();
    if (s.pressed) ProcessPointerUp(position); // a lost release: end the old press first
    PointerEventData& p = s.pointer;
    MovePointerTo(position);

    p.eligibleForClick = true;
    p.delta = glm::vec2(0.0f);
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    s.pressed = true;

    Entity* over = p.pointerCurrentRaycast.entity.Get();
    Entity* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Handlers may have destroyed what was hit; look again from what is left.
    over = p.pointerCurrentRaycast.entity.Get();
    if (!pressed) pressed = EventHandler<IPointerClickHandler>(over);

    const double now = Time::TimeSinceStart();
    if (pressed && s.lastPress == pressed && now - p.clickTime < kMultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    s.lastPress = pressed;

    p.pointerPress = pressed;
    p.rawPointerPress = over;
    s.selected = SelectableAt(over);
    p.pointerDrag = EventHandler<IDragHandler>(over);
    const BaseRaycaster* module = p.pointerCurrentRaycast.module.Get();
    p.pressEventCamera = module ? module->EventCamera() : nullptr;
    if (p.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            p.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessPointerMove(const glm::vec2& position) {
    MovePointerTo(position);
    ProcessDrag();
}

void EventSystem::ProcessPointerUp(const glm::vec2& position) {
    EventState& s = State();
    PointerEventData& p = s.pointer;
    if (!s.pressed) {
        MovePointerTo(position);
        return;
    }
    // A release somewhere new means the pointer got there first (a drag follows it).
    if (position != p.position) ProcessPointerMove(position);
    p.delta = glm::vec2(0.0f);
    p.Reset();

    Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    Entity* clickHandler = EventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.entity.Get());
    if (p.pointerPress && p.pointerPress == clickHandler && p.eligibleForClick)
        Execute<IPointerClickHandler>(p.pointerPress.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.pointerDrag && p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });

    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    s.pressed = false;
    // A lifted finger is over nothing.
    UpdateHover(nullptr);
}

void EventSystem::ForgetPointer() {
    EventState& s = State();
    s.pointer = PointerEventData{};
    s.lastPress = nullptr;
    s.selected = nullptr;
    s.pressed = false;
}

void EventSystem::Reset() {
    EventState& s = State();
    ForgetPointer();
    s.dragThreshold = kDefaultDragThreshold;
    s.modal.Reset();
    std::erase_if(s.raycasters, [](const Ref<BaseRaycaster>& r) { return !r; });
    Input::Reset();
}

} // namespace eng
