#pragma once
// Marks a spawn card for the row's animations; the card animates itself (BrevantGEnemySpawnNode),
// so this carries nothing.

#include "engine/core/Component.h"

namespace Brevant {

class BrevantGEnemySpawnNodeAnim : public eng::Component {};

} // namespace Brevant
