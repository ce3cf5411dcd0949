// Runs the real decode-picture program, as a developer would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "pictures/decode/decode.h"
#include "pictures/decode/gif_animation.h"
#include "tests/decode/fixture_files.h"
#include "tests/decode/writers/gif_writer.h"
#include "tests/decode/writers/icon_writer.h"
#include "tests/decode/writers/dib_writer.h"
#include "tests/decode/writers/jpeg_writer.h"

namespace chatmock::pictures {
namespace {

using testing_support::Bytes;

struct RunResult {
  int exitCode = -1;
  std::string output;
};

struct PipeCloser {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

// `shellPrefix` runs first in the same shell, to set limits for the tool.
RunResult RunTool(const std::string& arguments, const std::string& shellPrefix = "") {
  const std::string command =
      shellPrefix + std::string(CHATMOCK_DECODE_PICTURE_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  RunResult result;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("decode-picture-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (directory_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string OutputPath() const { return (directory_ / "out.ppm").string(); }

  std::filesystem::path directory_;
};

TEST_F(ToolTest, PrintsKindAndSizeAndWritesThePixels) {
  const std::string input = testing_support::FixturePath("photo.jpg");
  const RunResult result = RunTool(input + " " + OutputPath());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "Jpeg 48x32\n");
  const testing_support::RgbPicture written = testing_support::ParsePpm(testing_support::ReadFileBytes(OutputPath()));
  const std::optional<DecodedPicture> decoded = DecodePicture(testing_support::ReadFixture("photo.jpg"));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(written.width, 48);
  EXPECT_EQ(written.height, 32);
  EXPECT_EQ(written.pixels, decoded->pixels);
}

TEST_F(ToolTest, IconIsCompositedOntoWhite) {
  testing_support::DibPlan dib;
  dib.width = 2;
  dib.height = 2;
  dib.bits = 32;
  // Left: opaque blue. Right: half-transparent black.
  dib.pixel = [](int x, int) { return x == 0 ? 0xFF0000FFu : 0x80000000u; };
  const std::string input =
      Write("icon.ico", testing_support::MakeIconFile(1, {{1, 1, 0, [&] {
                                                      Bytes image = testing_support::MakeDib(dib, 1);
                                                      testing_support::PutBytes(image, testing_support::MakeMaskRows(2, 1, [](int, int) { return false; }));
                                                      return image;
                                                    }()}}));
  const RunResult result = RunTool(input + " " + OutputPath());
  EXPECT_EQ(result.output, "Icon 2x1\n");
  const testing_support::RgbPicture written = testing_support::ParsePpm(testing_support::ReadFileBytes(OutputPath()));
  ASSERT_EQ(written.pixels.size(), 2u);
  EXPECT_EQ(written.pixels[0], 0xFF0000FFu);
  EXPECT_EQ(written.pixels[1], 0xFF7F7F7Fu);  // 255 * (1 - 128/255)
}

// What the tool promises for a pixel of alpha `alpha` over white, worked
// out in real numbers and rounded to nearest.
std::uint8_t OnWhite(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(std::lround((channel * alpha + 255.0 * (255 - alpha)) / 255.0));
}

// The whole file the tool should write for the decoder's pixels.
Bytes ExpectedPpmOnWhite(const DecodedPicture& picture) {
  const std::string header =
      "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  Bytes ppm(header.begin(), header.end());
  for (std::uint32_t argb : picture.pixels) {
    for (int shift : {16, 8, 0}) ppm.push_back(OnWhite((argb >> shift) & 0xFF, argb >> 24));
  }
  return ppm;
}

std::set<std::uint32_t> Alphas(const std::vector<std::uint32_t>& pixels) {
  std::set<std::uint32_t> alphas;
  for (std::uint32_t pixel : pixels) alphas.insert(pixel >> 24);
  return alphas;
}

// A 32-bit icon with every pixel shown by its mask, its alpha its own.
Bytes MakeAlphaIcon(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  testing_support::DibPlan dib;
  dib.width = width;
  dib.height = 2 * height;
  dib.bits = 32;
  dib.pixel = pixel;
  Bytes image = testing_support::MakeDib(dib, height);
  testing_support::PutBytes(image, testing_support::MakeMaskRows(width, height, [](int, int) { return false; }));
  return testing_support::MakeIconFile(1, {{0, 0, 0, image}});
}

// Large enough to be written in several pieces: opaque in the upper half,
// every alpha against every channel value in the lower half, so opaque
// stretches, mixed stretches and the seams between them all show.
TEST_F(ToolTest, LargeIconIsWrittenWholeWithEveryAlphaBlendedOntoWhite) {
  constexpr int kWidth = 1024;
  constexpr int kHeight = 256;
  const auto pixel = [](int x, int y) -> std::uint32_t {
    const std::uint32_t red = static_cast<std::uint32_t>((x >> 8) + 4 * y) & 0xFF;
    const std::uint32_t green = 255 - red;
    const std::uint32_t blue = (red * 37 + static_cast<std::uint32_t>(x)) & 0xFF;
    const std::uint32_t alpha = y < kHeight / 2 ? 0xFF : static_cast<std::uint32_t>(x) & 0xFF;
    return alpha << 24 | red << 16 | green << 8 | blue;
  };
  const Bytes icon = MakeAlphaIcon(kWidth, kHeight, pixel);
  const std::optional<DecodedPicture> decoded = DecodePicture(icon);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(Alphas(decoded->pixels).size(), 256u);
  const RunResult result = RunTool(Write("large.ico", icon) + " " + OutputPath());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "Icon 1024x256\n");
  const Bytes written = testing_support::ReadFileBytes(OutputPath());
  const Bytes expected = ExpectedPpmOnWhite(*decoded);
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

// Odd widths leave a few pixels over after any grouping of pixels.
TEST_F(ToolTest, NarrowOpaqueAndTranslucentPicturesOfOddWidths) {
  for (int width : {1, 3, 5, 7, 13}) {
    for (std::uint32_t alpha : {0xFFu, 0x00u, 0x01u, 0xFEu}) {
      SCOPED_TRACE(std::to_string(width) + " alpha " + std::to_string(alpha));
      const auto pixel = [alpha](int x, int y) -> std::uint32_t {
        const auto channel = [](int value) { return static_cast<std::uint32_t>(value) & 0xFF; };
        return alpha << 24 | channel(x * 40 + y) << 16 | channel(200 - x) << 8 | channel(x * 11 + y * 3);
      };
      const Bytes icon = MakeAlphaIcon(width, 3, pixel);
      const std::optional<DecodedPicture> decoded = DecodePicture(icon);
      ASSERT_TRUE(decoded.has_value());
      const RunResult result = RunTool(Write("odd.ico", icon) + " " + OutputPath());
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_TRUE(testing_support::ReadFileBytes(OutputPath()) == ExpectedPpmOnWhite(*decoded));
    }
  }
}

// A pipe has no size to ask for beforehand; it is read to its end.
TEST_F(ToolTest, InputFromAPipeIsReadToItsEnd) {
  const std::string photo = testing_support::FixturePath("photo.jpg");
  ASSERT_EQ(RunTool(photo + " " + OutputPath()).exitCode, 0);
  const Bytes fromFile = testing_support::ReadFileBytes(OutputPath());
  std::filesystem::remove(OutputPath());
  const std::string command = "cat " + photo + " | " + CHATMOCK_DECODE_PICTURE_TOOL + " /dev/stdin " + OutputPath();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 256> buffer{};
  std::string output;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(output, "Jpeg 48x32\n");
  EXPECT_TRUE(testing_support::ReadFileBytes(OutputPath()) == fromFile);
}

// A write that does not reach the file is a failure, never a success.
TEST_F(ToolTest, UnwritableOutputExitsWithTwo) {
  const std::string input = testing_support::FixturePath("photo.jpg");
  for (const std::string& output : {std::string("/dev/full"), directory_.string(),
                                    (directory_ / "missing" / "out.ppm").string()}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(RunTool(input + " " + output).exitCode, 2);
  }
}

std::uint8_t Grain(int x, int y, int c) {
  return static_cast<std::uint8_t>((x * 5 + y * 3) ^ (c * 85 + (x * y) % 29));
}

// Written in many bands (a row is 4,500 bytes), the last one short.
Bytes LargeJpeg() { return testing_support::EncodeJpeg(1500, 401, testing_support::JpegLayout::Rgb, Grain); }

// The shell lets the first kilobyte through and refuses the rest, with the
// signal that would end the tool ignored: the write fails halfway.
TEST_F(ToolTest, OutputCutShortHalfwayExitsWithTwo) {
  const std::string icon = Write("large.ico", MakeAlphaIcon(1024, 256, [](int x, int y) {
                                   return 0xFF000000u | static_cast<std::uint32_t>(x ^ y);
                                 }));
  const std::string jpeg = Write("large.jpg", LargeJpeg());
  for (const std::string& input : {icon, jpeg}) {
    SCOPED_TRACE(input);
    const RunResult result = RunTool(input + " " + OutputPath(), "trap '' XFSZ; ulimit -f 1; ");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_LE(testing_support::ReadFileBytes(OutputPath()).size(), 1024u);
  }
}

struct JpegCase {
  std::string name;
  std::function<Bytes()> bytes;
};

// Every kind of JPEG gives the PPM of exactly the pixels the picture box
// decodes, however its rows reach the file.
TEST_F(ToolTest, JpegIsWrittenAsTheDecodedPixels) {
  const auto fixture = [](const std::string& name) { return [name] { return testing_support::ReadFixture(name); }; };
  const JpegCase cases[] = {
      {"photo", fixture("photo.jpg")},
      {"grey", fixture("grey.jpg")},
      {"cmyk", fixture("cmyk.jpg")},
      {"progressive", fixture("progressive.jpg")},
      {"large", LargeJpeg},
      {"large grey", [] { return testing_support::EncodeJpeg(3001, 90, testing_support::JpegLayout::Grey, Grain); }},
      {"large plain ink", [] { return testing_support::EncodeJpeg(700, 150, testing_support::JpegLayout::CmykPlain, Grain); }},
  };
  for (const JpegCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = c.bytes();
    const std::optional<DecodedPicture> decoded = DecodePicture(bytes);
    ASSERT_TRUE(decoded.has_value());
    const RunResult result = RunTool(Write("picture.jpg", bytes) + " " + OutputPath());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output,
              "Jpeg " + std::to_string(decoded->width) + "x" + std::to_string(decoded->height) + "\n");
    EXPECT_TRUE(testing_support::ReadFileBytes(OutputPath()) == ExpectedPpmOnWhite(*decoded));
  }
}

// The scan breaks off after its first rows were written: no half picture
// is left behind, and an output that cannot be written does not turn the
// broken picture into a write error.
TEST_F(ToolTest, JpegBrokenPartwayIsNoPictureAndLeavesNoFile) {
  Bytes bytes = LargeJpeg();
  bytes.resize(bytes.size() * 3 / 4);
  ASSERT_FALSE(DecodePicture(bytes).has_value());
  const std::string input = Write("broken.jpg", bytes);
  for (const std::string& output : {OutputPath(), std::string("/dev/full")}) {
    SCOPED_TRACE(output);
    const RunResult result = RunTool(input + " " + output);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "no picture\n");
  }
  EXPECT_FALSE(std::filesystem::exists(OutputPath()));
}

// The names in the test's folder, to show that no temporary file was left.
std::set<std::string> NamesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct FailingInput {
  std::string name;
  std::function<Bytes()> bytes;
  int exitCode;
};

// A run that fails leaves a file that was already there byte for byte, and
// nothing else behind; a run that succeeds replaces it, again leaving
// nothing else.
TEST_F(ToolTest, EarlierOutputSurvivesAFailedRunAndIsReplacedByAGoodOne) {
  const Bytes earlier = {'k', 'e', 'e', 'p', ' ', 'm', 'e', '\n'};
  const FailingInput failing[] = {
      {"broken.jpg", [] { Bytes b = LargeJpeg(); b.resize(b.size() * 3 / 4); return b; }, 1},
      {"junk.bin", [] { return Bytes{'B', 'M', 1, 2, 3, 4, 5, 6}; }, 1},
      {"large.ico", [] { return MakeAlphaIcon(1024, 256, [](int x, int y) {
         return 0xFF000000u | static_cast<std::uint32_t>(x ^ y); }); }, 2},
  };
  for (const FailingInput& c : failing) {
    SCOPED_TRACE(c.name);
    const std::string input = Write(c.name, c.bytes());
    Write("out.ppm", earlier);
    const std::set<std::string> before = NamesIn(directory_);
    // The picture that could be written is stopped at the first kilobyte.
    const std::string limit = c.exitCode == 2 ? "trap '' XFSZ; ulimit -f 1; " : "";
    EXPECT_EQ(RunTool(input + " " + OutputPath(), limit).exitCode, c.exitCode);
    EXPECT_TRUE(testing_support::ReadFileBytes(OutputPath()) == earlier);
    EXPECT_EQ(NamesIn(directory_), before);
  }
  const Bytes good = LargeJpeg();
  const std::string input = Write("good.jpg", good);
  const std::set<std::string> before = NamesIn(directory_);
  EXPECT_EQ(RunTool(input + " " + OutputPath()).exitCode, 0);
  EXPECT_TRUE(testing_support::ReadFileBytes(OutputPath()) == ExpectedPpmOnWhite(*DecodePicture(good)));
  EXPECT_EQ(NamesIn(directory_), before);
}

// The output reached through a link is the file the link leads to; the
// link itself stays a link.
TEST_F(ToolTest, OutputThroughALinkReplacesTheFileItLeadsTo) {
  const std::string target = Write("target.ppm", Bytes{'o', 'l', 'd'});
  std::filesystem::create_symlink(target, OutputPath());
  EXPECT_EQ(RunTool(testing_support::FixturePath("photo.jpg") + " " + OutputPath()).exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(OutputPath()));
  EXPECT_EQ(testing_support::ParsePpm(testing_support::ReadFileBytes(target)).width, 48);
  EXPECT_EQ(NamesIn(directory_), (std::set<std::string>{"out.ppm", "target.ppm"}));
}

TEST_F(ToolTest, FrameOptionShowsTheCanvasAfterThatImageAndWrapsAround) {
  testing_support::GifPlan plan{3, 1, {0x000000, 0xFF0000}, {}};
  for (int i = 0; i < 3; ++i) {
    testing_support::GifFramePlan frame;
    frame.left = i;
    frame.width = 1;
    frame.height = 1;
    frame.indices = {1};
    frame.control = testing_support::GifControl{0, i == 1 ? 2 : 0, -1};
    plan.frames.push_back(frame);
  }
  const std::string input = Write("steps.gif", testing_support::MakeGif(plan));
  struct FrameCase {
    int frame;
    std::vector<std::uint32_t> pixels;
  };
  constexpr std::uint32_t kRed = 0xFFFF0000u;
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  for (const FrameCase& c : {FrameCase{0, {kRed, kWhite, kWhite}}, FrameCase{1, {kRed, kRed, kWhite}},
                             FrameCase{2, {kRed, kWhite, kRed}}, FrameCase{4, {kRed, kRed, kRed}}}) {
    SCOPED_TRACE(c.frame);
    const RunResult result = RunTool("--frame " + std::to_string(c.frame) + " " + input + " " + OutputPath());
    EXPECT_EQ(result.output, "Gif 3x1\n");
    EXPECT_EQ(testing_support::ParsePpm(testing_support::ReadFileBytes(OutputPath())).pixels, c.pixels);
  }
}

TEST_F(ToolTest, NoPictureExitsWithOne) {
  const std::string input = Write("junk.bin", Bytes{'B', 'M', 1, 2, 3, 4, 5, 6});
  const RunResult result = RunTool(input + " " + OutputPath());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, "no picture\n");
}

TEST_F(ToolTest, UsageErrorsExitWithTwo) {
  const std::string input = testing_support::FixturePath("photo.jpg");
  for (const std::string& arguments : {std::string(), input, "--frame " + input + " " + OutputPath(),
                                       "--frame -1 " + input + " " + OutputPath(),
                                       "--frame 1x " + input + " " + OutputPath(),
                                       input + " " + OutputPath() + " extra",
                                       (directory_ / "missing.jpg").string() + " " + OutputPath(),
                                       directory_.string() + " " + OutputPath()}) {
    SCOPED_TRACE(arguments);
    const RunResult result = RunTool(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "");
  }
}

}  // namespace
}  // namespace chatmock::pictures
