#pragma once
// Culling: whether a mesh's box can show at all through a view (a camera's or the light's), so
// that what lies wholly outside is not sent to the GPU.
#include "platform/math/matrix4.h"
#include "platform/render/mesh.h"

namespace engine {

// True when the box, taken to clip space by `localToClip`, lies wholly beyond one of the six
// planes of the view volume. A box that straddles the camera's plane is never culled.
bool BoundsOutsideView(const Bounds& local, const Matrix4& localToClip);

}  // namespace engine
