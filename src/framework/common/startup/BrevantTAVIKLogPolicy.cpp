#include "framework/common/startup/BrevantTAVIKLogPolicy.h"

#include "engine/core/Log.h"

namespace Brevant::TAVIK {

#if defined(BASTION_RELEASE_BUILD)
bool BrevantTAVIKLogPolicy::s_releaseBuild = true;
#else
bool BrevantTAVIKLogPolicy::s_releaseBuild = false;
#endif

void BrevantTAVIKLogPolicy::ApplyAtStartUp() {
    if (s_releaseBuild) eng::Log::SetMinimumLevel(eng::LogLevel::Warning);
}

} // namespace Brevant::TAVIK
