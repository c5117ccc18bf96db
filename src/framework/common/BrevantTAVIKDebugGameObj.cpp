#include "framework/common/BrevantTAVIKDebugGameObj.h"

#include "engine/core/Entity.h"

namespace Brevant::TAVIK {

void BrevantTAVIKDebugGameObj::Start() { GetEntity().SetActive(false); }

} // namespace Brevant::TAVIK
