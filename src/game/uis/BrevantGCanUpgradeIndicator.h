#pragma once
// The can-upgrade mark on a skin or skill tile: shown while that item can be bought now, pulsing
// gently once a second so the eye finds it. It behaves exactly like the can-buy dot of a tab
// button (whose tab it does not need).

#include "game/uis/BrevantGUpgradeNotifi.h"

namespace Brevant {

class BrevantGCanUpgradeIndicator : public BrevantGUpgradeNotifi {};

} // namespace Brevant
