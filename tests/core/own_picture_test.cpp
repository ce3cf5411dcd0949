// The rule for a picture file the user chooses or drops (its texts are in
// window_texts_test.cpp).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/control_ref.h"
#include "pictures/decode/png_writer.h"
#include "pictures/own_picture.h"

namespace chatmock {
namespace {

using Bytes = std::vector<std::uint8_t>;

// kLimit is the size limit as a size_t, so it can size buffers and be compared with Read limits.
constexpr std::size_t kLimit = static_cast<std::size_t>(kMaxOwnPictureBytes);

// Fills width × height pixels with one colour and encodes them as PNG, keeping alpha, then takes
// the encoder's result directly.
Bytes SmallPng(int width = 4, int height = 3) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x80FF0000u);
  return *pictures::EncodePng(pixels, width, height, pictures::PngAlpha::Keep);
}

// A 1 x 1 24-bit picture: file header, information header, one padded row.
Bytes SmallBmp() {
  // The 58 bytes are a 14-byte file header, a 40-byte information header and one 3-byte pixel row
  // padded to 4. Offset 2 holds the file size, 10 the pixel data offset 54, 14 the header size 40,
  // 18 and 22 the width and height 1, 26 the plane count 1 and 28 the bit depth 24.
  Bytes bmp(58, 0);
  const std::pair<std::size_t, std::uint8_t> fields[] = {
      {0, 'B'}, {1, 'M'}, {2, 58}, {10, 54}, {14, 40}, {18, 1}, {22, 1}, {26, 1}, {28, 24},
      {54, 0x10}, {55, 0x20}, {56, 0x30}};
  for (const auto& [at, value] : fields) bmp[at] = value;
  return bmp;
}

// UTF-8 text that no picture decoder accepts.
Bytes Text() {
  const std::string text = "这不是图片, just some text\n";
  return Bytes(text.begin(), text.end());
}

// A file as the platform would report it; records how it was read.
class FakeSource : public OwnPictureSource {
 public:
  // The size and the content are set apart from each other, so a case can report a size that does
  // not match what Read returns, or no size at all.
  FakeSource(std::optional<std::uint64_t> size, std::optional<Bytes> content)
      : size_(size), content_(std::move(content)) {}

  std::optional<std::uint64_t> Size() override { return size_; }
  // Returns at most limit bytes from the front of the content, or nullopt when there is none, so a
  // failed read can be tried out. It also counts the calls and keeps the last limit asked.
  std::optional<Bytes> Read(std::size_t limit) override {
    ++reads;
    askedLimit = limit;
    if (!content_) return std::nullopt;
    return Bytes(content_->begin(), content_->begin() + static_cast<std::ptrdiff_t>(std::min(limit, content_->size())));
  }

  int reads = 0;
  std::size_t askedLimit = 0;

 private:
  std::optional<std::uint64_t> size_;
  std::optional<Bytes> content_;
};

// problem is nullopt for a file that should be accepted. readsAtAll says whether ReadOwnPicture
// must call Read. maxPixelBytes is passed through as the decoding budget.
struct RuleCase {
  const char* label;
  std::optional<std::uint64_t> size;
  std::optional<Bytes> content;
  std::optional<OwnPictureProblem> problem;
  bool readsAtAll;
  std::size_t maxPixelBytes = pictures::kPictureBudgetBytes;
  friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.label; }
};

// Keeps the first half, so a PNG is cut off partway through.
Bytes Truncated(Bytes bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// Sizes over kLimit are refused before any read. When the size is unknown, or a smaller reported
// size hides longer content, the bounded read finds the extra byte and refuses the file as
// TooLarge. "exactly_the_limit" shows that the limit is inclusive and that padding after a valid
// BMP does not stop decoding. "more_pixels_than_allowed" decodes 4 × 3 pixels at 4 bytes each, 48
// bytes, against a budget of 47.
std::vector<RuleCase> RuleCases() {
  const Bytes png = SmallPng();
  const Bytes oversized(kLimit + 1, 0);
  Bytes atTheLimit = SmallBmp();
  atTheLimit.resize(kLimit, 0);  // a picture followed by padding, exactly 16 MiB
  return {
      {"png", png.size(), png, std::nullopt, true},
      {"bmp", SmallBmp().size(), SmallBmp(), std::nullopt, true},
      {"exactly_the_limit", kLimit, atTheLimit, std::nullopt, true},
      {"one_byte_over_is_refused_unread", kMaxOwnPictureBytes + 1, oversized, OwnPictureProblem::TooLarge, false},
      {"huge_is_refused_unread", std::uint64_t{5} << 32, std::nullopt, OwnPictureProblem::TooLarge, false},
      {"unknown_size_but_too_long", std::nullopt, oversized, OwnPictureProblem::TooLarge, true},
      {"grew_after_its_size_was_taken", png.size(), oversized, OwnPictureProblem::TooLarge, true},
      {"read_fails", png.size(), std::nullopt, OwnPictureProblem::Unreadable, true},
      {"nothing_works", std::nullopt, std::nullopt, OwnPictureProblem::Unreadable, true},
      {"text", Text().size(), Text(), OwnPictureProblem::NoPicture, true},
      {"empty", 0, Bytes{}, OwnPictureProblem::NoPicture, true},
      {"damaged_png", png.size() / 2, Truncated(png), OwnPictureProblem::NoPicture, true},
      {"more_pixels_than_allowed", png.size(), png, OwnPictureProblem::NoPicture, true, 4 * 3 * 4 - 1},
  };
}

class OwnPictureRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(OwnPictureRuleTest, GivesTheBytesOrTheReason) {
  const RuleCase& c = GetParam();
  FakeSource source(c.size, c.content);
  const OwnPictureOutcome outcome = ReadOwnPicture("图.png", source, c.maxPixelBytes);
  EXPECT_EQ(outcome.problem, c.problem);
  EXPECT_EQ(outcome.Accepted(), !c.problem.has_value());
  // Read is called at most once, and always with kLimit + 1, so a single extra byte is enough to
  // reveal a file over the limit.
  EXPECT_EQ(source.reads, c.readsAtAll ? 1 : 0);
  if (c.readsAtAll) {
    EXPECT_EQ(source.askedLimit, kLimit + 1) << "the read is bounded just past the limit";
  }
  if (c.problem) {
    EXPECT_TRUE(outcome.bytes.empty());
    // The message must be exactly what OwnPictureMessage builds from the same name and problem.
    EXPECT_EQ(outcome.message, OwnPictureMessage("图.png", *c.problem));
  } else {
    EXPECT_EQ(outcome.bytes, *c.content) << "the file's bytes, unchanged";
    EXPECT_TRUE(outcome.message.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OwnPictureRuleTest, testing::ValuesIn(RuleCases()),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.label); });

TEST(OwnPictureBoxesTest, OnlyTheAvatarAndTheFigures) {
  using namespace controls;
  EXPECT_TRUE(TakesOwnPicture(图片框2));
  EXPECT_TRUE(TakesOwnPicture(图片框3));
  EXPECT_TRUE(TakesOwnPicture(图片框4));
  EXPECT_FALSE(TakesOwnPicture(图片框1));
  EXPECT_FALSE(TakesOwnPicture(图片框5));
  EXPECT_FALSE(TakesOwnPicture(图形按钮1));
  // The same control number under another window id is refused, so TakesOwnPicture checks the
  // window as well as the control.
  EXPECT_FALSE(TakesOwnPicture(ControlRef{kMainWindowId + 1, 图片框2.control}));
}

// Real files through the C library, on whichever platform runs the suite.
class NamedFileSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fixture's address goes into the folder name, so separate instances do not share a
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("chatmock-own-picture-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Passing an error_code keeps remove_all from throwing during TearDown if cleanup fails.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  std::string Write(const char* name, const Bytes& bytes) const {
    const std::string path = PathOf(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A failed open is recorded, but the path is still returned, so the test goes on and fails at
    // its own check.
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return path;
    // With no bytes, fwrite is skipped and the file is left empty.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
  }

  // One byte past the limit, written at its end (sparse where the system allows).
  std::string WriteOversized(const char* name) const {
    const std::string path = PathOf(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return path;
    // Seeking to kLimit and writing one byte gives a file of kLimit + 1 bytes without writing the
    // bytes before it.
    std::fseek(file, static_cast<long>(kLimit), SEEK_SET);
    std::fputc(0, file);
    std::fclose(file);
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(NamedFileSourceTest, AcceptsAPictureFile) {
  const Bytes png = SmallPng(17, 5);
  NamedFileSource source(Write("a.png", png));
  EXPECT_EQ(source.Size(), png.size());
  const OwnPictureOutcome outcome = ReadOwnPicture("a.png", source);
  ASSERT_TRUE(outcome.Accepted()) << outcome.message;
  EXPECT_EQ(outcome.bytes, png);
}

// The second call returns all 1000 bytes rather than the 990 left after the first, so each Read
// starts again from the beginning of the file.
TEST_F(NamedFileSourceTest, ReadStopsAtTheLimit) {
  NamedFileSource source(Write("b.bin", Bytes(1000, 7)));
  EXPECT_EQ(source.Read(10)->size(), 10u);
  EXPECT_EQ(source.Read(5000)->size(), 1000u);
}

TEST_F(NamedFileSourceTest, EachFailureHasItsReason) {
  NamedFileSource missing(PathOf("missing.png"));
  EXPECT_EQ(ReadOwnPicture("missing.png", missing).problem, OwnPictureProblem::Unreadable);

  // A folder is refused as Unreadable, not as TooLarge or NoPicture.
  NamedFileSource folder(folder_.string());
  EXPECT_EQ(ReadOwnPicture("folder", folder).problem, OwnPictureProblem::Unreadable)
      << "a folder cannot be read, whatever size the system gives it";

  NamedFileSource text(Write("text.png", Text()));
  EXPECT_EQ(ReadOwnPicture("text.png", text).problem, OwnPictureProblem::NoPicture);

  NamedFileSource empty(Write("empty.png", {}));
  EXPECT_EQ(ReadOwnPicture("empty.png", empty).problem, OwnPictureProblem::NoPicture);

  NamedFileSource oversized(WriteOversized("big.png"));
  // Size reports the full kLimit + 1 for the file written at its end, and that alone gets it
  // refused as TooLarge.
  EXPECT_EQ(oversized.Size(), kMaxOwnPictureBytes + 1);
  EXPECT_EQ(ReadOwnPicture("big.png", oversized).problem, OwnPictureProblem::TooLarge);
}

}  // namespace
}  // namespace chatmock
