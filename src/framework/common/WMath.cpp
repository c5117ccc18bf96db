// WMath adds nothing to MotionMath; this unit keeps its header compiling on its own.
#include "framework/common/WMath.h"
