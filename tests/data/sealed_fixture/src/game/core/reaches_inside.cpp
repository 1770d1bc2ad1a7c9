// Not built: the sealed-engine check must reject this include.
#include "engine/core/detail/engine_internal.h"
