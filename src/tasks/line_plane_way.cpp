// The way of the intersection of a line and a plane.
#include "tasks/way.h"

namespace tasks {

Way BuildLinePlaneWay(const WayRequest& request) { return UnavailableWay(request.kind); }

}  // namespace tasks
