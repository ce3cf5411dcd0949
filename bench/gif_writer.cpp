/*
 * Translates a GifMovie into the test writer's GifPlan and returns the bytes of MakeGif. Colour
 * tables are packed to 0xRRGGBB, and each frame's position, size, indices and graphic-control
 * values are copied across unchanged.
 */
#include "bench/gif_writer.h"

#include "tests/decode/writers/gif_writer.h"

namespace chatmock::bench {
namespace {

namespace writers = testing_support;

std::vector<std::uint32_t> PackedTable(const std::vector<Rgb>& table) {
  std::vector<std::uint32_t> packed;
  packed.reserve(table.size());
  for (const Rgb& colour : table) {
    packed.push_back(static_cast<std::uint32_t>(colour.red) << 16 |
                     static_cast<std::uint32_t>(colour.green) << 8 | colour.blue);
  }
  return packed;
}

writers::GifFramePlan FramePlan(const GifFrame& frame) {
  writers::GifFramePlan plan;
  plan.left = frame.left;
  plan.top = frame.top;
  plan.width = frame.pixels.width;
  plan.height = frame.pixels.height;
  plan.indices = frame.pixels.indices;
  // An empty local table stays empty, which leaves the frame on the global table.
  plan.localTable = PackedTable(frame.localTable);
  // The delay in hundredths of a second, the disposal and the transparent index pass through as
  // given, with -1 for no transparent index.
  plan.control = writers::GifControl{frame.delayCs, frame.disposal, frame.transparentIndex};
  return plan;
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(const GifMovie& movie) {
  writers::GifPlan plan;
  plan.width = movie.width;
  plan.height = movie.height;
  plan.globalTable = PackedTable(movie.globalTable);
  plan.loops = movie.loops;
  plan.frames.reserve(movie.frames.size());
  for (const GifFrame& frame : movie.frames) plan.frames.push_back(FramePlan(frame));
  return writers::MakeGif(plan);
}

}  // namespace chatmock::bench
