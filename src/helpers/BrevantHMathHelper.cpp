// BrevantHMathHelper adds nothing to MotionMath; this unit keeps its header compiling on its own.
#include "helpers/BrevantHMathHelper.h"
