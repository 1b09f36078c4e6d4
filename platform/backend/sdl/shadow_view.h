#pragma once
// Where the shadow map looks: an orthographic view along the light that covers the part of the
// world the camera shows, reaching back towards the light far enough to catch taller casters.
#include <vector>

#include "platform/math/matrix4.h"
#include "platform/math/vector.h"

namespace engine {

class Camera;

// The corners of the region the camera shows between the heights `low` and `high`: each screen
// corner's ray meets both planes (or, for a ray that does not go down far enough, stops at
// `maxDistance`).
std::vector<Vector3> CameraGroundRegion(const Camera& camera, float low, float high, float maxDistance);

// World space to the shadow map's clip space (x, y and depth in -1..1) for a light shining along
// `lightDirection`: every focus point lies inside, and so does everything up to `reach` units
// from them towards the light. The view is moved in whole texels of a map `mapSize` wide, so
// shadow edges do not crawl as the camera moves.
Matrix4 FitShadowView(const Vector3& lightDirection, const std::vector<Vector3>& focus, float reach, int mapSize);

// The side of one texel of a map `mapSize` wide through that view, in world units.
float ShadowTexelSize(const Matrix4& shadowViewProjection, int mapSize);

}  // namespace engine
