#pragma once
// Screen: the size of the drawing surface in pixels, set by the front end (the window's size on
// the desktop; the headless runner keeps the default portrait 1080 x 1920).
//
// Screen points are pixels with the origin at the bottom-left corner, x to the right and y up:
// (0, 0) is the bottom-left corner of the bottom-left pixel and (width, height) the top-right
// corner of the top-right pixel. A front end whose pointer counts y downward from the top turns
// a pointer at (px, py) into (px, height - py).
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
};

}  // namespace engine
