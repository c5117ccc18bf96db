#include "framework/common/BrevantTAVIKUserData.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Brevant::TAVIK {

int BrevantTAVIKUserData::GetGameRun() { return eng::Prefs::GetInt(s_GAME_RUN, 0); }

void BrevantTAVIKUserData::OpenGame() {
    int run = GetGameRun();
    if (run < 0) {
        eng::Log::Warning("UserData: stored game run count " + std::to_string(run) +
                          " is negative, counting from 0");
        run = 0;
    }
    if (run < std::numeric_limits<int>::max()) ++run;
    eng::Prefs::SetInt(s_GAME_RUN, run);
}

} // namespace Brevant::TAVIK
