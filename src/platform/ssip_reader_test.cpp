// SPDX-License-Identifier: GPL-3.0-or-later
// The pure parts of the SSIP client: replies out of bytes, what we send, and
// where the server is.
#include "platform/ssip_reader.h"

#include <gtest/gtest.h>

#include "platform/speechd_place.h"
#include "platform/ssip_text.h"

namespace celunova {
namespace {

// Checks reply parsing, name cleaning and the choice of server socket on fixed inputs, with no
// server running. This helper drains a reader and flattens each reply to "code|line|...|text", so
// that one string comparison covers the code, the continuation lines and their order.
std::vector<std::string> readAll(SsipReader& reader) {
  std::vector<std::string> out;
  while (reader.hasReply()) {
    const SsipReply r = reader.takeReply();
    std::string text = std::to_string(r.code);
    for (const std::string& line : r.lines)
      text += "|" + line;
    out.push_back(text + "|" + r.text);
  }
  return out;
}

TEST(SsipReader, RepliesAndEventsOutOfChunks) {
  const std::string stream =
      "208 OK CLIENT NAME SET\r\n"
      "249-Portuguese (Brazil)\tpt-BR\tnone\r\n"
      "701-3\r\n701-1\r\n701 BEGIN\r\n"  // an event between the lines of a list
      "249-English\ten\tnone\r\n249 OK VOICE LIST SENT\r\n";
  // Chunks of one byte split every CR from its LF; the whole stream at once must give the same
  // replies.
  for (const size_t chunk : {size_t{1}, size_t{7}, stream.size()}) {
    SsipReader reader;
    for (size_t at = 0; at < stream.size(); at += chunk)
      ASSERT_TRUE(reader.feed(std::string_view(stream).substr(at, chunk)));
    // The event comes before the 249 list because its last line arrives first.
    EXPECT_EQ(readAll(reader),
              (std::vector<std::string>{
                  "208|OK CLIENT NAME SET", "701|3|1|BEGIN",
                  "249|Portuguese (Brazil)\tpt-BR\tnone|English\ten\tnone|OK VOICE LIST SENT"}))
        << chunk;
  }
}

TEST(SsipReader, WhatIsNotSsipEndsTheConnection) {
  // In turn: no digits, a space where the third digit belongs, and a code that changes inside a
  // reply.
  for (const char* bad : {"HTTP/1.1 200 OK\r\n", "20 short\r\n", "249-a\r\n250 b\r\n"}) {
    SsipReader reader;
    EXPECT_FALSE(reader.feed(bad)) << bad;
  }
  // With no line end, 70000 bytes stay buffered, over the limit of 65536.
  SsipReader endless;
  EXPECT_FALSE(endless.feed(std::string(70000, '2')));
}

TEST(SsipText, NamesAreOneWord) {
  EXPECT_EQ(ssipNameWord("maria.silva"), "maria.silva");
  // The "\xC3\xA3" letter is two bytes, so it becomes two underscores, as do CR and LF.
  EXPECT_EQ(ssipNameWord("jo\xC3\xA3o da:silva\r\n"), "jo__o_da_silva__");
  EXPECT_EQ(ssipNameWord(""), "user");
}

TEST(SpeechdPlace, FoundAsTheClientLibraryFindsIt) {
  struct Case {
    const char *address, *runtime, *cache, *home;
    const char* socket;
    bool given;
  } cases[] = {
      {nullptr, "/run/user/1000", "/c", "/home/u", "/run/user/1000/speech-dispatcher/speechd.sock",
       false},
      {"", nullptr, "/c", "/home/u", "/c/speech-dispatcher/speechd.sock", false},
      {nullptr, "", "", "/home/u", "/home/u/.cache/speech-dispatcher/speechd.sock", false},
      {"unix_socket:/tmp/s.sock", "/run/user/1000", nullptr, nullptr, "/tmp/s.sock", true},
      {"unix_socket", "/run/user/1000", nullptr, nullptr,
       "/run/user/1000/speech-dispatcher/speechd.sock", true},
      {"inet_socket:localhost:6560", "/run/user/1000", nullptr, nullptr, "", true},
      {"unix_socket:", "/run/user/1000", nullptr, nullptr, "", true},
  };
  // Empty variables count as unset, and `given` is true for a non-empty address even when it
  // yields no socket path.
  for (const Case& c : cases) {
    const SpeechdPlace place = speechdPlace(c.address, c.runtime, c.cache, c.home);
    EXPECT_EQ(place.socketPath, c.socket) << (c.address ? c.address : "(none)");
    EXPECT_EQ(place.given, c.given) << (c.address ? c.address : "(none)");
  }
}

}  // namespace
}  // namespace celunova
