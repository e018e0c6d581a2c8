/*
 * Keeps the one request that a task leaves for its result menu, and turns a request into a way by
 * choosing the builder for its kind. SetWayRequest stores a copy, which stands until it is
 * replaced or cleared.
 */
#include "tasks/way.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "platform/one_based.h"

namespace tasks {
namespace {

WayRequest current_request;

constexpr std::array<std::string_view, 5> kWayTaskNames = {
    "Lineare Abhängigkeit von Vektoren"_cp437, "Komponentenzerlegung"_cp437, "Schnitt von Geraden"_cp437,
    "Schnitt von Gerade und Ebene"_cp437,      "Schnitt von Ebenen"_cp437,
};

}  // namespace

void SetWayRequest(const WayRequest& request) { current_request = request; }
const WayRequest& CurrentWayRequest() { return current_request; }
void ClearWayRequest() { current_request = WayRequest{}; }

std::string WayTitle(WayTask kind) {
  const auto number = static_cast<int>(kind);
  // The kind can come from a raw task number, so values outside 1 to 5 are possible; they get the
  // title without a task name.
  if (number < 1 || number > static_cast<int>(kWayTaskNames.size())) return "Rechenweg";
  return "Rechenweg: " + std::string(platform::Nth(kWayTaskNames, number));
}

Way UnavailableWay(WayTask kind) {
  Way way;
  way.title = WayTitle(kind);
  AddText(way, "Für dieses Ergebnis gibt es noch keinen Rechenweg."_cp437);
  AddText(way, "Das Ergebnis auf dem Bildschirm ist davon nicht berührt."_cp437);
  return way;
}

Way BuildWay(const WayRequest& request) {
  switch (request.kind) {
    case WayTask::Dependence: return BuildDependenceWay(request);
    case WayTask::Decomposition: return BuildDecompositionWay(request);
    case WayTask::Lines: return BuildLinesWay(request);
    case WayTask::LineAndPlane: return BuildLinePlaneWay(request);
    case WayTask::TwoPlanes: return BuildPlanesWay(request);
    case WayTask::None: break;
  }
  // Also reached by a number that none of the enum's names stands for.
  return UnavailableWay(request.kind);
}

}  // namespace tasks
