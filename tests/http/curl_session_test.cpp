// Loading libcurl: which files count as a usable libcurl, and a session that could not open its handle
// trying again at the next fetch instead of failing for the life of the process.
#include "pictures/http/curl/curl_session.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "pictures/http/curl/curl_library.h"

namespace chatmock::pictures {
namespace {

namespace fs = std::filesystem;

struct VersionCase {
  unsigned version;
  bool usable;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << "0x" << std::hex << c.version; }

class CurlVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CurlVersionTest, UsableFromTheFirstVersionWithEveryOption) {
  EXPECT_EQ(IsUsableCurlVersion(GetParam().version), GetParam().usable) << std::hex << GetParam().version;
}

INSTANTIATE_TEST_SUITE_P(Versions, CurlVersionTest,
                         ::testing::Values(VersionCase{0x071D00, false}, VersionCase{0x0754FF, false},
                                           VersionCase{0x075500, true}, VersionCase{0x075801, true},
                                           VersionCase{0x080B00, true}));

TEST(LoadCurlLibrary, LoadsTheSystemLibcurl) {
  const std::optional<CurlLibrary> curl = LoadCurlLibrary();
  ASSERT_TRUE(curl.has_value());
  EXPECT_NE(curl->easySetopt, nullptr);
  EXPECT_NE(curl->easyPerform, nullptr);
}

TEST(LoadCurlLibrary, RefusesWhatIsNoUsableLibcurl) {
  EXPECT_FALSE(LoadCurlLibrary("libchatmock-no-such-library.so.4").has_value());
  // A real library without a single curl_ entry point.
  EXPECT_FALSE(LoadCurlLibrary("libz.so.1").has_value());
  // Every entry point there, but too old for the options a fetch sets.
  EXPECT_FALSE(LoadCurlLibrary(CHATMOCK_OLD_CURL_STUB).has_value());
}

// Where the system's libcurl lives, so that a test can make it appear under a name of its own.
std::string SystemCurlPath() {
  void* library = dlopen(kCurlFileName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return {};
  Dl_info info{};
  const bool found = dladdr(dlsym(library, "curl_easy_init"), &info) != 0 && info.dli_fname != nullptr;
  std::string path = found ? info.dli_fname : "";
  dlclose(library);
  return path;
}

// A libcurl that is missing at first and installed later, as a package installed while the program runs.
class LateCurlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    systemCurl_ = SystemCurlPath();
    ASSERT_FALSE(systemCurl_.empty());
    folder_ = fs::path(::testing::TempDir()) / ("late-curl-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // A name of this test's own: the loader keeps a library that loaded, and would find it again by name.
    const std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    lateCurl_ = (folder_ / ("libcurl-" + testName + ".so.4")).string();
    fs::remove(lateCurl_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  void InstallCurl() { fs::create_symlink(systemCurl_, lateCurl_); }

  std::string systemCurl_;
  fs::path folder_;
  std::string lateCurl_;
};

TEST_F(LateCurlTest, LoadingTriesAgainAfterAFailure) {
  EXPECT_FALSE(LoadCurlLibrary(lateCurl_.c_str()).has_value());
  InstallCurl();
  EXPECT_TRUE(LoadCurlLibrary(lateCurl_.c_str()).has_value());
}

TEST_F(LateCurlTest, SessionOpensAtTheFirstFetchThatFindsLibcurl) {
  int loads = 0;
  CurlSession session([&] {
    ++loads;
    return LoadCurlLibrary(lateCurl_.c_str());
  });
  const auto lock = session.Lock();
  EXPECT_EQ(session.Open(), nullptr);
  EXPECT_EQ(session.Open(), nullptr);
  InstallCurl();
  CURL* handle = session.Open();
  ASSERT_NE(handle, nullptr);
  // Once open, the handle is kept: no further load, the same handle for every later fetch.
  EXPECT_EQ(session.Open(), handle);
  EXPECT_EQ(loads, 3);
}

TEST(CurlSession, TooOldALibcurlOpensNoHandle) {
  CurlSession session([] { return LoadCurlLibrary(CHATMOCK_OLD_CURL_STUB); });
  const auto lock = session.Lock();
  EXPECT_EQ(session.Open(), nullptr);
}

}  // namespace
}  // namespace chatmock::pictures
