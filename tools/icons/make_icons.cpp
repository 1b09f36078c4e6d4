// Draws the game's icon: a red car on the lot, its start marker, its route and the red bay it is
// headed for. The same pieces are painted into PNGs of every size the desktop asks for and
// written into one SVG, so all of them show the same picture.
//
//   make_icons DIR          writes vandrel_N.png (N = 16 ... 512) and vandrel.svg into DIR
//   make_icons --check DIR  exits 1, naming the file, when DIR holds anything else
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

#include "../sprites/paint_canvas.h"
#include "../sprites/palette.h"

namespace {

using paint::Rgba;

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kSvgSide = 256;  // the SVG's own units; it scales to any size

// One filled piece of the icon, in fractions of its side (x right, y down).
struct Piece {
  enum class Kind { RoundRect, Circle, Polyline };
  Kind kind;
  // RoundRect: x0 y0 x1 y1 radius; Circle: cx cy r; Polyline: width, then x y of each point
  // (round ends and joins).
  std::vector<float> v;
  Rgba color;
};

std::vector<Piece> IconPieces() {
  const Rgba red = palette::kCarColors[0];
  const Rgba ground{0.3f, 0.36f, 0.48f, 1};
  const Rgba wheel{0.15f, 0.16f, 0.2f, 1}, glass{0.72f, 0.87f, 0.97f, 1};
  using K = Piece::Kind;
  return {
      {K::RoundRect, {0.06f, 0.06f, 0.94f, 0.94f, 0.2f}, ground},
      // The bay, open towards the route: a tint and three painted bars.
      {K::RoundRect, {0.56f, 0.14f, 0.86f, 0.48f, 0.02f}, paint::WithAlpha(red, 0.3f)},
      {K::RoundRect, {0.56f, 0.14f, 0.86f, 0.195f, 0.015f}, red},
      {K::RoundRect, {0.56f, 0.425f, 0.86f, 0.48f, 0.015f}, red},
      {K::RoundRect, {0.805f, 0.14f, 0.86f, 0.48f, 0.015f}, red},
      // The route from the start marker to the bay, in the car's colour but lighter.
      {K::Polyline, {0.055f, 0.3f, 0.5f, 0.3f, 0.31f, 0.7f, 0.31f}, paint::Mix(red, palette::kWhite, 0.35f)},
      {K::Circle, {0.3f, 0.5f, 0.055f}, palette::kWhite},
      // The car, nose up: wheels under the body, then the cabin's glass and roof.
      {K::RoundRect, {0.175f, 0.61f, 0.225f, 0.7f, 0.015f}, wheel},
      {K::RoundRect, {0.375f, 0.61f, 0.425f, 0.7f, 0.015f}, wheel},
      {K::RoundRect, {0.175f, 0.77f, 0.225f, 0.86f, 0.015f}, wheel},
      {K::RoundRect, {0.375f, 0.77f, 0.425f, 0.86f, 0.015f}, wheel},
      {K::RoundRect, {0.2f, 0.58f, 0.4f, 0.89f, 0.05f}, red},
      {K::RoundRect, {0.225f, 0.65f, 0.375f, 0.82f, 0.03f}, glass},
      {K::RoundRect, {0.24f, 0.69f, 0.36f, 0.79f, 0.02f}, red},
  };
}

paint::Shape ShapeOf(const Piece& p) {
  const std::vector<float>& v = p.v;
  switch (p.kind) {
    case Piece::Kind::RoundRect: return paint::RoundRect(v[0], v[1], v[2], v[3], v[4]);
    case Piece::Kind::Circle: return paint::Circle(v[0], v[1], v[2]);
    case Piece::Kind::Polyline: {
      std::vector<paint::Shape> segments;
      for (size_t i = 1; i + 3 < v.size(); i += 2) segments.push_back(paint::Capsule(v[i], v[i + 1], v[i + 2], v[i + 3], v[0] / 2));
      return paint::Union(std::move(segments));
    }
  }
  return paint::Union({});
}

paint::Canvas Draw(int size) {
  paint::Canvas canvas(size);
  for (const Piece& p : IconPieces()) canvas.Fill(p.color, ShapeOf(p));
  return canvas;
}

// A number for the SVG, to two decimals.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", std::round(value * 100) / 100);
  return text;
}

// A length of the icon in SVG units.
std::string Units(float fraction) { return Number(fraction * kSvgSide); }

std::string SvgPaint(const Piece& p, const char* attribute) {
  char text[96];
  std::snprintf(text, sizeof(text), " %s=\"#%02x%02x%02x\"", attribute, static_cast<int>(std::lround(p.color.r * 255)),
                static_cast<int>(std::lround(p.color.g * 255)), static_cast<int>(std::lround(p.color.b * 255)));
  std::string out = text;
  if (p.color.a < 1) out += std::string(" ") + attribute + "-opacity=\"" + Number(p.color.a) + "\"";
  return out;
}

std::string Svg() {
  const std::string side = std::to_string(kSvgSide);
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side << "\" viewBox=\"0 0 "
      << side << " " << side << "\">\n";
  for (const Piece& p : IconPieces()) {
    const std::vector<float>& v = p.v;
    switch (p.kind) {
      case Piece::Kind::RoundRect:
        out << "  <rect x=\"" << Units(v[0]) << "\" y=\"" << Units(v[1]) << "\" width=\"" << Units(v[2] - v[0])
            << "\" height=\"" << Units(v[3] - v[1]) << "\" rx=\"" << Units(v[4]) << "\"" << SvgPaint(p, "fill") << "/>\n";
        break;
      case Piece::Kind::Circle:
        out << "  <circle cx=\"" << Units(v[0]) << "\" cy=\"" << Units(v[1]) << "\" r=\"" << Units(v[2]) << "\""
            << SvgPaint(p, "fill") << "/>\n";
        break;
      case Piece::Kind::Polyline:
        out << "  <polyline points=\"";
        for (size_t i = 1; i + 1 < v.size(); i += 2) out << (i > 1 ? " " : "") << Units(v[i]) << "," << Units(v[i + 1]);
        out << "\" fill=\"none\" stroke-width=\"" << Units(v[0]) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\""
            << SvgPaint(p, "stroke") << "/>\n";
        break;
    }
  }
  out << "</svg>\n";
  return out.str();
}

std::string PngName(int size) { return "vandrel_" + std::to_string(size) + ".png"; }
constexpr const char* kSvgName = "vandrel.svg";

bool Write(const std::string& dir) {
  for (int size : kSizes) Draw(size).Save(dir + "/" + PngName(size));
  std::ofstream svg(dir + "/" + kSvgName, std::ios::binary);
  svg << Svg();
  return static_cast<bool>(svg);
}

// Compares pixels rather than file bytes, so another PNG compressor does not count as a change.
bool Check(const std::string& dir) {
  bool same = true;
  for (int size : kSizes) {
    const std::string file = dir + "/" + PngName(size);
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    const std::vector<uint8_t> want = Draw(size).Bytes();
    if (!data || w != size || h != size || !std::equal(want.begin(), want.end(), data)) {
      std::fprintf(stderr, "%s: not what make_icons draws\n", file.c_str());
      same = false;
    }
    stbi_image_free(data);
  }
  std::ifstream in(dir + "/" + kSvgName, std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (svg != Svg()) {
    std::fprintf(stderr, "%s/%s: not what make_icons writes\n", dir.c_str(), kSvgName);
    same = false;
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return Write(argv[1]) ? 0 : 1;
  if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]) ? 0 : 1;
  std::fprintf(stderr, "usage: make_icons [--check] DIR\n");
  return 2;
}
