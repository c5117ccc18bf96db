#include "game/uis/BrevantGCollectObjEntity.h"

// Placeholder bodies; the flight is built next.
namespace Brevant {

void BrevantGCollectObjEntity::AddObjs(int amount, glm::vec2, float) {
    if (m_onValueChanged && amount > 0) m_onValueChanged(amount, m_currency);
}
BrevantGCollectObjAmount* BrevantGCollectObjEntity::AddObj(glm::vec2, float, float) { return nullptr; }
bool BrevantGCollectObjEntity::IsShowing() const { return false; }
void BrevantGCollectObjEntity::ResetMe() { m_list.clear(); }
void BrevantGCollectObjEntity::SetIcon(const std::string&) {}
std::vector<BrevantGCollectObjEntity::Flying> BrevantGCollectObjEntity::AllFlying() { return {}; }

} // namespace Brevant
