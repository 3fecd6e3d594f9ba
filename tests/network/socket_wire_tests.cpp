// The WebSocket wire format and the Socket.IO packet texts, case by case.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "network/SocketIO.h"
#include "network/WebSocket.h"

using mirel2d::network::SocketIO;
using namespace mirel2d::network::websocket_wire;

namespace {

// Builds an unmasked frame, the form a server sends. The first byte carries the final bit (0x80)
// and the opcode, so 0x81 is a whole text message and 0x01 the start of a fragmented one.
std::string frame(int first, const std::string& payload) {
  std::string f;
  f.push_back(static_cast<char>(first));
  if (payload.size() < 126) {
    f.push_back(static_cast<char>(payload.size()));
  } else {
    // From 126 bytes on, the length byte is the marker 126 and the real length follows in two
    // bytes, high byte first: 200 gives 126, 0, 200. There is no 64-bit form, so payloads must
    // stay below 65536 bytes.
    f.push_back(126);
    f.push_back(static_cast<char>(payload.size() >> 8));
    f.push_back(static_cast<char>(payload.size() & 0xFF));
  }
  return f + payload;
}

using Ev = FrameReader::Event;

// One stream of bytes and what the reader must make of it. An Error adds no entry to payloads, and
// closeCode is compared only when the last event is an Error, so the 0 of the other rows is a
// filler.
struct ReaderCase {
  const char* name;
  std::string bytes;
  std::vector<Ev> events;
  std::vector<std::string> payloads;  // of the events, in order
  int closeCode;                      // of a final Error
};

// Opcode 0x00 continues a message. In the row with a ping between, Ping comes out before Text
// because the message is complete only with the final 0x80 frame.
TEST(WebSocketWire, FramesBecomeMessagesOrErrors) {
  // 200 bytes is chosen to need the 16-bit length yet fit the reader's cap of 256; two such
  // fragments make 400 and go over it.
  const std::string big(200, 'x');
  const ReaderCase cases[] = {
      {"text", frame(0x81, "hi"), {Ev::Text}, {"hi"}, 0},
      {"binary keeps NULs", frame(0x82, std::string("\0\1", 2)), {Ev::Binary}, {std::string("\0\1", 2)}, 0},
      {"16-bit length", frame(0x81, big), {Ev::Text}, {big}, 0},
      {"fragments with a ping between",
       frame(0x01, "fr") + frame(0x89, "p") + frame(0x00, "ag") + frame(0x80, "!"),
       {Ev::Ping, Ev::Text},
       {"p", "frag!"},
       0},
      {"close", frame(0x88, "\x03\xe8"), {Ev::Close}, {"\x03\xe8"}, 0},
      {"masked server frame", std::string("\x81\x81\0\0\0\0a", 7), {Ev::Error}, {}, 1002},
      {"reserved bit", frame(0xC1, "a"), {Ev::Error}, {}, 1002},
      {"unknown opcode", frame(0x83, "a"), {Ev::Error}, {}, 1002},
      {"continuation without a start", frame(0x80, "a"), {Ev::Error}, {}, 1002},
      {"new message inside a fragmented one", frame(0x01, "a") + frame(0x81, "b"), {Ev::Error}, {}, 1002},
      {"fragmented control frame", frame(0x09, "a"), {Ev::Error}, {}, 1002},
      {"invalid UTF-8 text", frame(0x81, "a\xc3\x28"), {Ev::Error}, {}, 1007},
      {"text split inside a character", frame(0x01, "\xc3") + frame(0x80, "\xa9"), {Ev::Text}, {"\xc3\xa9"}, 0},
      {"over the size cap", frame(0x81, std::string(300, 'y')), {Ev::Error}, {}, 1009},
      {"over the cap across fragments", frame(0x01, big) + frame(0x80, big), {Ev::Error}, {}, 1009},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameReader reader(256);
    // Fed one byte at a time: no event may depend on how reads split.
    std::vector<Ev> events;
    std::vector<std::string> payloads;
    int code = 0;
    for (char b : c.bytes) {
      reader.feed(&b, 1);
      std::string payload;
      for (Ev e = reader.next(&payload, &code); e != Ev::None; e = reader.next(&payload, &code)) {
        events.push_back(e);
        if (e != Ev::Error) payloads.push_back(payload);
        // Leaves only the draining loop; the check after it ends the byte loop too, so the reader
        // is not used again after an Error.
        if (e == Ev::Error) break;
      }
      if (!events.empty() && events.back() == Ev::Error) break;
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(payloads, c.payloads);
    if (!events.empty() && events.back() == Ev::Error) {
      EXPECT_EQ(code, c.closeCode);
    }
  }
}

// A peer's many tiny frames in one read come out whole and in order, and
// reads that split frames anywhere join up; each byte is moved a bounded
// number of times (taking frames from the front one by one costs the
// buffer's length each: half a million of them would not end in time).
TEST(WebSocketWire, ManyTinyFramesComeOutInOrder) {
  constexpr int kFrames = 500000;
  std::string bytes;
  for (int i = 0; i < kFrames; ++i) bytes += frame(0x81, std::string(1, static_cast<char>('a' + i % 26)));
  // Each frame is 3 bytes, so the whole is 1,500,000 bytes. Neither 16384 nor 7 is a multiple of
  // 3, so reads end at shifting places inside frames; 7 bytes hold two frames and one byte of the
  // next.
  for (size_t chunk : {bytes.size(), size_t(16384), size_t(7)}) {
    SCOPED_TRACE(chunk);
    FrameReader reader(256);
    int count = 0, code = 0;
    bool inOrder = true;
    std::string payload;
    for (size_t at = 0; at < bytes.size(); at += chunk) {
      reader.feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
      // Stops at None and at anything else that is not Text. After a first mismatch the && skips
      // count++, so count stays where the order broke and the count check fails as well, unless it
      // was the last frame.
      for (Ev e = reader.next(&payload, &code); e == Ev::Text; e = reader.next(&payload, &code))
        inOrder = inOrder && payload == std::string(1, static_cast<char>('a' + count++ % 26));
    }
    EXPECT_EQ(count, kFrames);
    EXPECT_TRUE(inOrder);
  }
}

TEST(WebSocketWire, Utf8Validation) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {std::string("a\0b", 3), true},
      {"\xc3\xa9", true},
      {"\xf0\x9f\x98\x80", true},
      {"\xc0\xaf", false},          // overlong
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xc3", false},              // cut short
      {"\x80", false},              // lone continuation
      {"\xff", false},
  };
  // The size is passed along, so the row with an embedded NUL is checked to its end.
  for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.text.data(), c.text.size()), c.valid) << c.text;
}

TEST(WebSocketWire, ClientFramesAreMaskedAndSized) {
  const uint8_t mask[4] = {1, 2, 3, 4};
  const std::string small = encodeClientFrame(0x1, "abc", 3, mask);
  // The mask is XORed over the payload byte by byte.
  const std::string masked = {'a' ^ 1, 'b' ^ 2, 'c' ^ 3};
  EXPECT_EQ(small, std::string("\x81\x83\x01\x02\x03\x04") + masked);
  const std::string mid(300, 'z');
  // 0xfe is the mask bit 0x80 plus the marker 126, and 300 is 0x012c.
  EXPECT_EQ(encodeClientFrame(0x2, mid.data(), mid.size(), mask).substr(0, 4), std::string("\x82\xfe\x01\x2c"));
  // 70000 exceeds 65535, so the length takes the marker 127 and eight bytes, high byte first:
  // 0x11170. The expected string needs its explicit size of 10 because it contains NULs.
  const std::string large(70000, 'z');
  EXPECT_EQ(encodeClientFrame(0x2, large.data(), large.size(), mask).substr(0, 10),
            std::string("\x82\xff\0\0\0\0\0\x01\x11\x70", 10));
  // The example of the handshake's definition.
  EXPECT_EQ(acceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

// Valid JSON goes in as a value, with outer and inner spaces gone in the third row; anything else
// becomes one escaped string. Spliced in raw, 1,"x" would turn one argument into two.
TEST(SocketIOPackets, EmitEmbedsOnlyValidJson) {
  const struct {
    const char* payload;
    const char* body;
  } cases[] = {
      {"42", "[\"ev\",42]"},
      {"{\"a\":[1,2]}", "[\"ev\",{\"a\":[1,2]}]"},
      {" [true, null] ", "[\"ev\",[true,null]]"},
      {"\"quoted\"", "[\"ev\",\"quoted\"]"},
      {"hello", "[\"ev\",\"hello\"]"},
      {"", "[\"ev\",\"\"]"},
      // Not JSON as a whole: kept as text, never spliced into the frame.
      {"1,\"x\"", "[\"ev\",\"1,\\\"x\\\"\"]"},
      {"{}]", "[\"ev\",\"{}]\"]"},
      {"1]][[\"evil\"", "[\"ev\",\"1]][[\\\"evil\\\"\"]"},
  };
  for (const auto& c : cases) EXPECT_EQ(SocketIO::eventPacketBody("ev", c.payload), c.body) << c.payload;
}

// A single string argument comes back without its quotes, another single value as JSON, and
// several as one JSON array. Without a string name in front, both the name and the text are empty.
TEST(SocketIOPackets, EventArgumentsAsText) {
  const struct {
    const char* packet;
    const char* name;
    const char* text;
  } cases[] = {
      {"[\"zero\"]", "zero", ""},
      {"[\"one\",\"only\"]", "one", "only"},
      {"[\"one\",{\"a\":1}]", "one", "{\"a\":1}"},
      {"[\"two\",1,{\"a\":[2]}]", "two", "[1,{\"a\":[2]}]"},
      {"[5]", "", ""},
      {"not json", "", ""},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so that a name from the row before cannot show up where an empty one is
    // expected.
    std::string name;
    EXPECT_EQ(SocketIO::argumentsText(c.packet, &name), c.text) << c.packet;
    EXPECT_EQ(name, c.name) << c.packet;
  }
}

}  // namespace
