// SPDX-License-Identifier: GPL-3.0-or-later
// Streaming XML over expat, for the parts of office files. Element and
// attribute names come with their namespace (the URI, not the prefix a file
// happens to use). A document type declaration is refused, so no entity of a
// file's own making is ever expanded; elements nested deeper than the limit
// stop the reading. Texts are UTF-8 as in the file.
//
// Prefixes are resolved here rather than by expat: expat's own namespace mode
// builds a new name for every prefixed attribute, which doubles the time of
// an ODS file (1.4 s against 0.7 s for a full sheet's 111 MB).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/office_limits.h"
#include "files/zip_reader.h"

struct XML_ParserStruct;

namespace celunova {

struct XmlName {
  std::string_view uri;  // empty for a name without namespace
  std::string_view local;
  bool is(std::string_view u, std::string_view l) const { return local == l && uri == u; }
};

class XmlReader;

// The attributes of one element, as expat hands them over; a name's prefix
// is resolved only when its local part is the one asked for.
class XmlAttributes {
 public:
  XmlAttributes(const char** pairs, const XmlReader& reader) : pairs_(pairs), reader_(reader) {}
  // The value of an attribute, or nothing (an empty view) when it is absent.
  std::string_view get(std::string_view uri, std::string_view local) const;

 private:
  const char** pairs_;
  const XmlReader& reader_;
};

// Each call returns false to end the reading early (a limit reached, or
// nothing more wanted).
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual bool startElement(const XmlName& name, const XmlAttributes& attributes) = 0;
  virtual bool endElement(const XmlName& name) = 0;
  virtual bool text(std::string_view piece) = 0;
};

enum class XmlStatus { kOk, kMalformed, kStopped };

// Parses one part, fed piece by piece, into a handler.
class XmlReader : public ZipConsumer {
 public:
  XmlReader(XmlHandler& handler, const OfficeLimits& limits);
  ~XmlReader() override;
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  bool consume(std::string_view piece) override;
  // After the last piece: kOk when the document was complete and well formed.
  XmlStatus finish();
  XmlStatus status() const { return status_; }
  const std::string& detail() const { return detail_; }
  // The URI the prefix stands for where the reading is; empty when unbound.
  std::string_view uriOf(std::string_view prefix) const;

 private:
  static void onStart(void* self, const char* name, const char** attributes);
  static void onEnd(void* self, const char* name);
  static void onText(void* self, const char* text, int length);
  static void onDoctype(void* self, const char*, const char*, const char*, int);
  bool failed(XmlStatus status, std::string detail);
  void declare(const char** attributes);
  void undeclare();
  XmlName resolveElement(std::string_view qualified) const;

  // A prefix bound to a URI by an element at some depth ("" for the default).
  struct Binding {
    std::string prefix;
    std::string uri;
    int depth;
  };

  XmlHandler& handler_;
  const OfficeLimits& limits_;
  XML_ParserStruct* parser_;
  int depth_ = 0;
  std::vector<Binding> bindings_;
  XmlStatus status_ = XmlStatus::kOk;
  std::string detail_;
};

// Reads a whole part of `zip` through `handler`.
enum class PartStatus { kOk, kMissing, kEncrypted, kTooLarge, kDamaged, kStopped };
PartStatus readXmlPart(ZipReader& zip, std::string_view part, XmlHandler& handler,
                       const OfficeLimits& limits, std::string& detail);

}  // namespace celunova
