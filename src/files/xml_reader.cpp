// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xml_reader.h"

#include <expat.h>

#include <cstring>

namespace celunova {
namespace {

// Expat joins a namespace URI and a local name with this byte, which no
// URI or name holds.
constexpr char kSeparator = '\x01';

XmlName splitName(const char* name) {
  const std::string_view whole(name);
  const size_t at = whole.find(kSeparator);
  if (at == std::string_view::npos) return {{}, whole};
  return {whole.substr(0, at), whole.substr(at + 1)};
}

}  // namespace

std::string_view XmlAttributes::get(std::string_view uri, std::string_view local) const {
  for (const char** p = pairs_; *p; p += 2) {
    if (splitName(p[0]).is(uri, local)) return p[1];
  }
  return {};
}

XmlReader::XmlReader(XmlHandler& handler, const OfficeLimits& limits)
    : handler_(handler), limits_(limits), parser_(XML_ParserCreateNS("UTF-8", kSeparator)) {
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, onStart, onEnd);
  XML_SetCharacterDataHandler(parser_, onText);
  XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::~XmlReader() {
  XML_ParserFree(parser_);
}

bool XmlReader::failed(XmlStatus status, std::string detail) {
  if (status_ == XmlStatus::kOk) {
    status_ = status;
    detail_ = std::move(detail);
  }
  XML_StopParser(parser_, XML_FALSE);
  return false;
}

void XmlReader::onStart(void* self, const char* name, const char** attributes) {
  auto& reader = *static_cast<XmlReader*>(self);
  if (reader.status_ != XmlStatus::kOk) return;
  if (++reader.depth_ > reader.limits_.maxXmlDepth) {
    reader.failed(XmlStatus::kMalformed, "nested too deep");
    return;
  }
  if (!reader.handler_.startElement(splitName(name), XmlAttributes(attributes))) {
    reader.failed(XmlStatus::kStopped, "stopped");
  }
}

void XmlReader::onEnd(void* self, const char* name) {
  auto& reader = *static_cast<XmlReader*>(self);
  --reader.depth_;
  if (reader.status_ == XmlStatus::kOk && !reader.handler_.endElement(splitName(name))) {
    reader.failed(XmlStatus::kStopped, "stopped");
  }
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
    if (status_ == XmlStatus::kOk) {
      failed(XmlStatus::kMalformed, XML_ErrorString(XML_GetErrorCode(parser_)));
    }
    return false;
  }
  return status_ == XmlStatus::kOk;
}

XmlStatus XmlReader::finish() {
  if (status_ == XmlStatus::kOk && XML_Parse(parser_, nullptr, 0, XML_TRUE) != XML_STATUS_OK) {
    failed(XmlStatus::kMalformed, XML_ErrorString(XML_GetErrorCode(parser_)));
  }
  return status_;
}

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
