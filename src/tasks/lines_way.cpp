// The way of the intersection of two lines, in space and in the plane.
#include "tasks/way.h"

namespace tasks {

Way BuildLinesWay(const WayRequest& request) { return UnavailableWay(request.kind); }

}  // namespace tasks
