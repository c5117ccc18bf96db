#include "game/uis/BrevantGTopBarHandler.h"

#include "engine/core/Entity.h"
#include "game/uis/BrevantGWaveMeter.h"

// Placeholder bodies; the bars are built next.
namespace Brevant {

BrevantGCollectObjEntity* BrevantGTopBarHandler::CollectCurrency(Currency currency, int amount,
                                                                glm::vec2 screenPos) {
    BrevantGCollectObjEntity* bar = GetCollectHandler(currency);
    if (bar) bar->AddObjs(amount, screenPos, 1.0f);
    return bar;
}
BrevantGCollectObjEntity* BrevantGTopBarHandler::GetCollectHandler(Currency currency) const {
    for (const auto& ref : m_currencyBars)
        if (BrevantGCollectObjEntity* bar = ref.Get(); bar && bar->m_currency == currency) return bar;
    return nullptr;
}
bool BrevantGTopBarHandler::IsCollecting() const { return false; }
void BrevantGTopBarHandler::SetCallBack(const BrevantGCollectObjEntity::Callback& callback) {
    for (const auto& ref : m_currencyBars)
        if (BrevantGCollectObjEntity* bar = ref.Get()) bar->SetCallBack(callback);
}
void BrevantGTopBarHandler::ResetMe() {
    for (const auto& ref : m_currencyBars)
        if (BrevantGCollectObjEntity* bar = ref.Get()) bar->ResetMe();
}
void BrevantGTopBarHandler::UpdatePos() {}
BrevantGTopBarHandler& BrevantGTopBarHandler::Build(eng::Entity& parent, const std::vector<Currency>&, bool) {
    eng::Entity* e = eng::Entity::Create("TopBar", &parent);
    return e->AddComponent<BrevantGTopBarHandler>();
}
void BrevantGTopBarHandler::Start() {}

} // namespace Brevant
