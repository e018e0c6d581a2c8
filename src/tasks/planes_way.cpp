// The way of the intersection of two planes.
#include "tasks/way.h"

namespace tasks {

Way BuildPlanesWay(const WayRequest& request) { return UnavailableWay(request.kind); }

}  // namespace tasks
