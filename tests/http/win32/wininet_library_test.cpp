// Loading WinINet at the first fetch: which files count as WinINet, and a session whose load or open failed
// trying again at the next fetch instead of failing for the life of the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pictures/http/wininet/internet_session.h"
#include "pictures/http/wininet/wininet_library.h"
#include "tests/win32/planted_library.h"

namespace chatmock::pictures {
namespace {

// Found in no folder: what a system without WinINet looks like to the loader.
constexpr char kMissingLibrary[] = "chatmock-no-such-library.dll";
// A library every system folder holds, without a single WinINet entry point.
constexpr char kOtherSystemLibrary[] = "msimg32.dll";

TEST(LoadWinInetLibrary, LoadsEveryEntryPointFromTheSystemFolder) {
  const std::optional<WinInetLibrary> api = LoadWinInetLibrary();
  ASSERT_TRUE(api.has_value());
  const struct {
    const char* name;
    const void* entry;
  } entries[] = {
      {"InternetOpenA", reinterpret_cast<const void*>(api->internetOpen)},
      {"InternetCloseHandle", reinterpret_cast<const void*>(api->internetCloseHandle)},
      {"InternetConnectA", reinterpret_cast<const void*>(api->internetConnect)},
      {"InternetSetOptionA", reinterpret_cast<const void*>(api->internetSetOption)},
      {"HttpOpenRequestA", reinterpret_cast<const void*>(api->httpOpenRequest)},
      {"HttpSendRequestA", reinterpret_cast<const void*>(api->httpSendRequest)},
      {"HttpQueryInfoA", reinterpret_cast<const void*>(api->httpQueryInfo)},
      {"InternetQueryDataAvailable", reinterpret_cast<const void*>(api->internetQueryDataAvailable)},
      {"InternetReadFile", reinterpret_cast<const void*>(api->internetReadFile)},
      {"InternetCombineUrlA", reinterpret_cast<const void*>(api->internetCombineUrl)},
  };
  const HMODULE wininet = GetModuleHandleA(kWinInetFileName);
  ASSERT_NE(wininet, nullptr) << "a loaded WinINet stays loaded";
  for (const auto& [name, entry] : entries) {
    EXPECT_EQ(entry, reinterpret_cast<const void*>(GetProcAddress(wininet, name))) << name;
  }
}

TEST(LoadWinInetLibrary, RefusesWhatIsNoWinInet) {
  EXPECT_FALSE(LoadWinInetLibrary(kMissingLibrary).has_value());
  const bool loadedBefore = GetModuleHandleA(kOtherSystemLibrary) != nullptr;
  EXPECT_FALSE(LoadWinInetLibrary(kOtherSystemLibrary).has_value());
  // A library that turned out not to be WinINet is let go again.
  if (!loadedBefore) {
    EXPECT_EQ(GetModuleHandleA(kOtherSystemLibrary), nullptr);
  }
}

// A stand-in WinINet, with every entry point the fetch resolves, lying beside this program, and the same
// library installed into the system folder while the program runs under a name of its own.
class PlantedWinInetTest : public ::testing::Test {
 protected:
  static constexpr char kPlantedName[] = CHATMOCK_PLANTED_WININET;
  static constexpr char kInstalledName[] = "chatmock-late-wininet.dll";

  void SetUp() override { ASSERT_TRUE(library_.IsPlanted()) << library_.PlantedPath(); }

  testing_support::PlantedLibrary library_{kPlantedName, kInstalledName};
};

TEST_F(PlantedWinInetTest, ACopyBesideTheProgramIsNotTaken) {
  // Named by its full path, the stand-in loads and has the entry points: only where it lies keeps it out.
  const HMODULE direct = LoadLibraryA(library_.PlantedPath().c_str());
  ASSERT_NE(direct, nullptr);
  EXPECT_NE(GetProcAddress(direct, "InternetOpenA"), nullptr);
  FreeLibrary(direct);
  ASSERT_EQ(GetModuleHandleA(kPlantedName), nullptr);

  EXPECT_FALSE(LoadWinInetLibrary(kPlantedName).has_value());
  EXPECT_EQ(GetModuleHandleA(kPlantedName), nullptr);
}

TEST_F(PlantedWinInetTest, ALibraryInstalledAfterAFailedLoadIsTakenAtTheNextLoad) {
  EXPECT_FALSE(LoadWinInetLibrary(kInstalledName).has_value());
  ASSERT_TRUE(library_.Install());
  const std::optional<WinInetLibrary> api = LoadWinInetLibrary(kInstalledName);
  ASSERT_TRUE(api.has_value());
  const HMODULE installed = GetModuleHandleA(kInstalledName);
  ASSERT_NE(installed, nullptr) << "a loaded library stays loaded";
  EXPECT_EQ(reinterpret_cast<const void*>(api->internetReadFile),
            reinterpret_cast<const void*>(GetProcAddress(installed, "InternetReadFile")));
}

TEST(InternetSession, OpensAtTheFirstFetchThatLoadsWinInet) {
  int loads = 0;
  bool installed = false;
  InternetSession session([&] {
    ++loads;
    return LoadWinInetLibrary(installed ? kWinInetFileName : kMissingLibrary);
  });
  EXPECT_FALSE(session.Open().has_value());
  EXPECT_FALSE(session.Open().has_value());
  installed = true;
  const std::optional<InternetClient> client = session.Open();
  ASSERT_TRUE(client.has_value());
  EXPECT_NE(client->api, nullptr);
  EXPECT_NE(client->handle, nullptr);
  // Once open, the session is kept: no further load, the same library and handle for every later fetch.
  const std::optional<InternetClient> later = session.Open();
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->api, client->api);
  EXPECT_EQ(later->handle, client->handle);
  EXPECT_EQ(loads, 3);
}

// An InternetOpenA that refuses as long as refusalsLeft says, then opens through the real one.
int refusalsLeft = 0;
int openCalls = 0;
decltype(&::InternetOpenA) realOpen = nullptr;

HINTERNET WINAPI RefusingOpen(LPCSTR agent, DWORD access, LPCSTR proxy, LPCSTR bypass, DWORD flags) {
  ++openCalls;
  if (refusalsLeft > 0) {
    --refusalsLeft;
    SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
    return nullptr;
  }
  return realOpen(agent, access, proxy, bypass, flags);
}

TEST(InternetSession, ARefusedHandleIsOpenedAgainWithoutLoadingAgain) {
  int loads = 0;
  InternetSession session([&]() -> std::optional<WinInetLibrary> {
    ++loads;
    std::optional<WinInetLibrary> api = LoadWinInetLibrary();
    if (!api) return std::nullopt;
    realOpen = api->internetOpen;
    api->internetOpen = RefusingOpen;
    return api;
  });
  refusalsLeft = 1;
  openCalls = 0;
  EXPECT_FALSE(session.Open().has_value());
  const std::optional<InternetClient> client = session.Open();
  ASSERT_TRUE(client.has_value());
  EXPECT_NE(client->handle, nullptr);
  EXPECT_EQ(session.Open()->handle, client->handle);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(openCalls, 2);
}

}  // namespace
}  // namespace chatmock::pictures
