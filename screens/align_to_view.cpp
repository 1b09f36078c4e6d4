/*
 * Copies the camera's rotation on every Update, looking up the main camera whenever the reference
 * is empty.
 */
#include "screens/align_to_view.h"

#include "platform/camera/camera.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(AlignToView, "AlignToView") { t.Field("AlignToCamera", &AlignToView::AlignToCamera); }

void AlignToView::Update() {
  if (!AlignToCamera) AlignToCamera = engine::Camera::main();
  if (AlignToCamera) transform().SetRotation(AlignToCamera->transform().rotation());
}
