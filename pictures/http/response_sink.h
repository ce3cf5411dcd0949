#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace chatmock::pictures {

// Collects one fetch's reply as libcurl hands it over: header lines and body chunks. libcurl is told to
// ignore Content-Length (it refuses a reply whose length is negative or not a number), so the sink
// reads the length itself: a positive length ends the body there, anything else only leaves the body
// buffer at its default size and the end of the connection ends the body. The sink owns the single
// body buffer and refuses a body beyond maxBodyBytes, so a server cannot make the program hold more.
class ResponseSink {
 public:
  explicit ResponseSink(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

  // One header line as received, CR LF included. False asks for the transfer to end.
  bool AcceptHeaderLine(std::string_view line);
  // One piece of the body; bytes past an announced length are dropped. False asks for the transfer
  // to end: the body passed maxBodyBytes, or every announced byte is here.
  bool AcceptBodyChunk(std::string_view chunk);
  // True once every byte of a positive announced length has arrived: the sink ended the transfer.
  bool HasWholeAnnouncedBody() const;
  // The body gathered so far; nullopt when it is empty or shorter than its announced length.
  std::optional<std::vector<std::uint8_t>> TakeBody();

  // Adapters with the signatures libcurl calls; userdata is the ResponseSink.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* userdata);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* userdata);

 private:
  void StartResponse();
  // The length that ends the body: a positive announced one, unless a transfer coding frames the body.
  std::optional<std::size_t> BodyEnd() const;

  std::size_t maxBodyBytes_;
  std::optional<long long> announcedLength_;
  bool transferEncoded_ = false;
  std::vector<std::uint8_t> body_;
};

}  // namespace chatmock::pictures
