// The way of linear dependence.
#include "tasks/way.h"

namespace tasks {

Way BuildDependenceWay(const WayRequest& request) { return UnavailableWay(request.kind); }

}  // namespace tasks
