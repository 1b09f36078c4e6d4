#pragma once
// A line renderer as a flat ribbon: each point becomes two vertices across the line, half the
// width to each side, joined with mitres (limited, so sharp turns do not spike); ends round off
// with fans of `capVertices` when it is set. The ribbon lies across the object's z axis
// (TransformZ: in its x-y plane) or across the view direction (View: it faces the camera).
#include "platform/backend/sdl/draw_vertex.h"

namespace engine {

class LineRenderer;

// Appends the ribbon in world space; a line with fewer than two distinct points adds nothing.
void AppendLineRibbon(const LineRenderer& line, const Vector3& cameraPosition, GeometryBuffer& out);

}  // namespace engine
