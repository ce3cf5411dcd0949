/*
 * Drives the fetch button's handler against a scripted proxy and checks the three request lines it
 * sends, the pictures the boxes end with, and what the boxes keep when the reply is an error page
 * or the connection is refused. SolidBmp builds the picture bodies by hand. FetchThroughProxy sets
 * http_proxy for a single click and returns the requests the proxy recorded, which is why every
 * request line carries a whole URL.
 */
#include <string>
#include <vector>

#include "pictures/qt/picture_box.h"
#include "pictures/lookup.h"
#include "tests/http/proxy_environment.h"
#include "tests/http/scripted_server.h"
#include "tests/transcript/window_fixture.h"

namespace chatmock {
namespace {

using namespace controls;
using pictures::loopback::ConnectionScript;
using pictures::loopback::ProxyEnvironment;
using pictures::loopback::RefusingPort;
using pictures::loopback::Reply;
using pictures::loopback::ScriptedServer;
using testing_support::LoadedWindowTest;

// A 24-bit BMP of the given size, one colour.
std::string SolidBmp(int width, int height) {
  // Each BMP row is padded to a multiple of four bytes: width 4 gives 12, width 5 gives (15 + 3) /
  // 4 * 4 = 16.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const int dataSize = rowBytes * height;
  std::string bmp;
  auto put16 = [&bmp](int v) { bmp += char(v & 0xFF); bmp += char((v >> 8) & 0xFF); };
  auto put32 = [&](int v) { put16(v & 0xFFFF); put16((v >> 16) & 0xFFFF); };
  bmp += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, so the pixel data starts right
  // after them and the file size is 54 plus the padded rows.
  put32(54 + dataSize); put32(0); put32(54);
  // A positive height, one plane, 24 bits per pixel and no compression, with dataSize as the image
  // size.
  put32(40); put32(width); put32(height); put16(1); put16(24); put32(0); put32(dataSize);
  put32(3780); put32(3780); put32(0); put32(0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bmp += std::string("\x20\x40\xC0", 3);
    // Brings each row up to rowBytes: for width 4 this appends nothing, for width 5 one zero byte.
    bmp += std::string(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  return bmp;
}

// Keeps only the request line; when no CR LF follows, find gives npos and substr keeps the whole
// text.
std::string FirstLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }

class LookupTest : public LoadedWindowTest {
 protected:
  void SetNumbers(const std::string& peer, const std::string& own) {
    WriteText(编辑框4, props::edit_box::kText, peer);
    WriteText(编辑框5, props::edit_box::kText, own);
  }
  PictureBox& Box(ControlRef ref) { return Widget<PictureBox>(ref); }
  // The proxy and the environment live only for this call, so each call starts with its own script
  // and a fresh record of requests.
  std::vector<std::string> FetchThroughProxy(const std::string& body) {
    ScriptedServer proxy(ConnectionScript{{{Reply("HTTP/1.0 200 OK", "", body)}}});
    ProxyEnvironment environment;
    environment.Set("http_proxy", proxy.Url(""));
    OnFetchPicturesClicked();
    return proxy.Finish().requests;
  }
};

TEST_F(LookupTest, ThreeRequestsInOrderToTheFixedHosts) {
  SetNumbers("10001", "20002");
  const std::vector<std::string> requests = FetchThroughProxy(SolidBmp(4, 4));
  // The peer's number goes into the first two requests and the own number into the third.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(FirstLine(requests[0]), "GET http://qlogo.store.qq.com/qzone/10001/10001/50 HTTP/1.0");
  EXPECT_EQ(FirstLine(requests[1]), "GET http://qqshow-user.tencent.com/10001/10/00 HTTP/1.0");
  EXPECT_EQ(FirstLine(requests[2]), "GET http://qqshow-user.tencent.com/20002/10/00 HTTP/1.0");
  for (ControlRef box : {图片框2, 图片框3, 图片框4}) EXPECT_TRUE(Box(box).HasPicture());
  EXPECT_EQ(Box(图片框2).PictureRect(), QRect(0, 0, 64, 63));  // the avatar is stretched
  EXPECT_EQ(Box(图片框3).PictureRect(), QRect(0, 0, 4, 4));
}

// With empty number boxes the handler still builds all three URLs, leaving their number segments
// empty. The body "x" is no picture, and only the request lines are checked.
TEST_F(LookupTest, EmptyNumberBoxesStillSendThreeRequests) {
  const std::vector<std::string> requests = FetchThroughProxy("x");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(FirstLine(requests[0]), "GET http://qlogo.store.qq.com/qzone///50 HTTP/1.0");
  EXPECT_EQ(FirstLine(requests[1]), "GET http://qqshow-user.tencent.com//10/00 HTTP/1.0");
  EXPECT_EQ(FirstLine(requests[2]), "GET http://qqshow-user.tencent.com//10/00 HTTP/1.0");
}

// The first fetch fills the boxes so that the second can be seen to clear them. The 404 body stays
// readable as the box's picture bytes even though nothing shows.
TEST_F(LookupTest, AnErrorPageClearsTheBoxesButIsKeptAsBytes) {
  SetNumbers("1", "2");
  FetchThroughProxy(SolidBmp(8, 8));
  ASSERT_TRUE(Box(图片框3).HasPicture());

  const std::string page = "<html><body>404 Not Found</body></html>";
  ScriptedServer proxy(ConnectionScript{{{Reply("HTTP/1.0 404 Not Found", "", page)}}});
  ProxyEnvironment environment;
  environment.Set("http_proxy", proxy.Url(""));
  OnFetchPicturesClicked();
  for (ControlRef box : {图片框2, 图片框3, 图片框4}) {
    EXPECT_FALSE(Box(box).HasPicture());
    ByteValue bytes = ReadProperty(box, props::picture_box::kPicture, kWholeValue).TakeBytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Bytes().data()), bytes.Bytes().size()), page);
  }
}

// A port that refuses connections yields no bytes at all, so the picture property reads as null
// rather than as an empty value.
TEST_F(LookupTest, WithTheNetworkDownASecondClickClearsAllThree) {
  SetNumbers("1", "2");
  FetchThroughProxy(SolidBmp(8, 8));
  RefusingPort refusing;
  ProxyEnvironment environment;
  environment.Set("http_proxy", "http://127.0.0.1:" + std::to_string(refusing.Port()));
  OnFetchPicturesClicked();
  for (ControlRef box : {图片框2, 图片框3, 图片框4}) {
    EXPECT_FALSE(Box(box).HasPicture());
    EXPECT_TRUE(ReadProperty(box, props::picture_box::kPicture, kWholeValue).TakeBytes().IsNull());
  }
}

}  // namespace
}  // namespace chatmock
