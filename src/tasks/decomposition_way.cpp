// The way of the decomposition along a basis.
#include "tasks/way.h"

namespace tasks {

Way BuildDecompositionWay(const WayRequest& request) { return UnavailableWay(request.kind); }

}  // namespace tasks
