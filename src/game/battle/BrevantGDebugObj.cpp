/*
 * Switches its whole entity off as soon as it awakes.
 */
#include "game/battle/BrevantGDebugObj.h"

#include "engine/core/Entity.h"

namespace Brevant {

void BrevantGDebugObj::Awake() { GetEntity().SetActive(false); }

} // namespace Brevant
