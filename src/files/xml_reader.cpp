// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xml_reader.h"

#include <expat.h>

#include <cstring>

namespace celunova {
namespace {

// Turns expat's callbacks into calls on an XmlHandler, with names resolved to their namespaces.
// readXmlPart lets the zip reader push pieces into consume; expat then calls the static functions
// from inside XML_Parse, and these look prefixes up in a stack of bindings that follows the open
// elements. The first failure stays in status_ and keeps later events from the handler. finish has
// to follow the last piece, since only then can expat tell that the document is complete.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

}  // namespace

// An attribute without a prefix has no namespace.
std::string_view XmlAttributes::get(std::string_view uri, std::string_view local) const {
  for (const char** p = pairs_; *p; p += 2) {
    const std::string_view name = p[0];
    // The cheap suffix test comes first, so that few prefixes need a lookup. Asked for id, the
    // name r:id leaves a prefix length of 2 with a colon at its end, and r is resolved; grid also
    // ends in id but has no colon there and is passed over.
    if (!name.ends_with(local)) continue;
    const size_t prefixLength = name.size() - local.size();
    if (prefixLength == 0) {
      if (uri.empty()) return p[1];
      continue;
    }
    if (name[prefixLength - 1] != ':') continue;
    if (reader_.uriOf(name.substr(0, prefixLength - 1)) == uri) return p[1];
  }
  return {};
}

XmlReader::XmlReader(XmlHandler& handler, const OfficeLimits& limits)
    : handler_(handler),
      limits_(limits),
      parser_(XML_ParserCreate("UTF-8")),
      bindings_{{"xml", std::string(kXmlNamespace), 0}} {
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, onStart, onEnd);
  XML_SetCharacterDataHandler(parser_, onText);
  XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::~XmlReader() {
  XML_ParserFree(parser_);
}

// Only the first cause is kept, because stopping makes XML_Parse return an error of its own, which
// would otherwise replace the real reason. Expat may still deliver some callbacks after a stop, so
// the callbacks check status_ before they call the handler.
bool XmlReader::failed(XmlStatus status, std::string detail) {
  if (status_ == XmlStatus::kOk) {
    status_ = status;
    detail_ = std::move(detail);
  }
  XML_StopParser(parser_, XML_FALSE);
  return false;
}

// The bindings an element's xmlns attributes make last until its end.
void XmlReader::declare(const char** attributes) {
  for (const char** p = attributes; *p; p += 2) {
    const std::string_view name = p[0];
    if (name == "xmlns") {
      bindings_.push_back({"", p[1], depth_});
    } else if (name.starts_with("xmlns:")) {
      bindings_.push_back({std::string(name.substr(6)), p[1], depth_});
    }
  }
}

// Must run while depth_ is still that of the ending element. The built-in xml binding has depth 0
// and elements start at 1, so it stays at the bottom.
void XmlReader::undeclare() {
  while (!bindings_.empty() && bindings_.back().depth == depth_)
    bindings_.pop_back();
}

// The latest binding of the prefix wins. An unbound prefix gives no
// namespace, so the name matches nothing we look for.
std::string_view XmlReader::uriOf(std::string_view prefix) const {
  for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b) {
    if (b->prefix == prefix) return b->uri;
  }
  return {};
}

// An element without a prefix is in the default namespace.
XmlName XmlReader::resolveElement(std::string_view qualified) const {
  const size_t colon = qualified.find(':');
  if (colon == std::string_view::npos) return {uriOf({}), qualified};
  return {uriOf(qualified.substr(0, colon)), qualified.substr(colon + 1)};
}

void XmlReader::onStart(void* self, const char* name, const char** attributes) {
  auto& reader = *static_cast<XmlReader*>(self);
  if (reader.status_ != XmlStatus::kOk) return;
  if (++reader.depth_ > reader.limits_.maxXmlDepth) {
    reader.failed(XmlStatus::kMalformed, "nested too deep");
    return;
  }
  // Comes after depth_ has grown, so that the bindings carry this element's depth, and before the
  // name is resolved, since an element may use a prefix it declares itself.
  reader.declare(attributes);
  if (!reader.handler_.startElement(reader.resolveElement(name),
                                    XmlAttributes(attributes, reader))) {
    reader.failed(XmlStatus::kStopped, "stopped");
  }
}

void XmlReader::onEnd(void* self, const char* name) {
  auto& reader = *static_cast<XmlReader*>(self);
  if (reader.status_ == XmlStatus::kOk &&
      !reader.handler_.endElement(reader.resolveElement(name))) {
    reader.failed(XmlStatus::kStopped, "stopped");
  }
  // The name has been resolved by now, so the element's own bindings can go; undeclare compares
  // with depth_, hence the decrement comes last.
  reader.undeclare();
  --reader.depth_;
}

void XmlReader::onText(void* self, const char* text, int length) {
  auto& reader = *static_cast<XmlReader*>(self);
  if (reader.status_ == XmlStatus::kOk &&
      !reader.handler_.text(std::string_view(text, static_cast<size_t>(length)))) {
    reader.failed(XmlStatus::kStopped, "stopped");
  }
}

void XmlReader::onDoctype(void* self, const char*, const char*, const char*, int) {
  static_cast<XmlReader*>(self)->failed(XmlStatus::kMalformed, "document type declaration");
}

bool XmlReader::consume(std::string_view piece) {
  if (status_ != XmlStatus::kOk) return false;
  if (XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), XML_FALSE) !=
      XML_STATUS_OK) {
    // XML_Parse also fails when a callback has stopped the parser; status_ then already tells why
    // and must stand.
    if (status_ == XmlStatus::kOk) {
      failed(XmlStatus::kMalformed, XML_ErrorString(XML_GetErrorCode(parser_)));
    }
    return false;
  }
  return status_ == XmlStatus::kOk;
}

XmlStatus XmlReader::finish() {
  // An empty last piece makes expat report what is still missing, such as an element left open.
  if (status_ == XmlStatus::kOk && XML_Parse(parser_, nullptr, 0, XML_TRUE) != XML_STATUS_OK) {
    failed(XmlStatus::kMalformed, XML_ErrorString(XML_GetErrorCode(parser_)));
  }
  return status_;
}

// A zip error wins over the XML status, and the handler may by then have received content from
// earlier pieces. On success detail is not empty: it holds the part's name and a colon.
PartStatus readXmlPart(ZipReader& zip, std::string_view part, XmlHandler& handler,
                       const OfficeLimits& limits, std::string& detail) {
  XmlReader reader(handler, limits);
  const ZipStatus read = zip.read(part, reader);
  switch (read) {
    case ZipStatus::kOk:
    case ZipStatus::kStopped:
      break;
    case ZipStatus::kMissing:
      detail = zip.detail();
      return PartStatus::kMissing;
    case ZipStatus::kEncrypted:
      detail = zip.detail();
      return PartStatus::kEncrypted;
    case ZipStatus::kTooLarge:
      detail = zip.detail();
      return PartStatus::kTooLarge;
    case ZipStatus::kNotZip:
    case ZipStatus::kDamaged:
      detail = zip.detail();
      return PartStatus::kDamaged;
  }
  // kStopped from the zip means that consume returned false, so the reader's status already says
  // whether the handler ended the reading or the XML was malformed.
  const XmlStatus status = read == ZipStatus::kOk ? reader.finish() : reader.status();
  detail = std::string(part) + ": " + reader.detail();
  switch (status) {
    case XmlStatus::kOk:
      return PartStatus::kOk;
    case XmlStatus::kStopped:
      return PartStatus::kStopped;
    case XmlStatus::kMalformed:
      return PartStatus::kDamaged;
  }
  return PartStatus::kDamaged;
}

}  // namespace celunova
