// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xml_writing.h"

#include "text/cp1252.h"

namespace celunova {
namespace {

// Turns cp1252 text and pugixml trees into UTF-8 strings for office files. pugixml hands its
// output over in chunks, which StringWriter appends to a string it holds by reference;
// printDocument and appendElement both print through it, and printFrame cuts a printed document in
// two.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

}  // namespace

std::string xmlText(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      // Tabs, line breaks and zero bytes become blanks too, so c_str() of the result is not cut
      // short. Escaping of & and the like is left to pugixml.
      out += byte < 0x20 ? ' ' : c;
    } else {
      appendUtf8(out, cp1252ToCodePoint(byte));
    }
  }
  return out;
}

void declare(pugi::xml_document& document) {
  pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
}

std::string printDocument(const pugi::xml_document& document) {
  std::string out;
  StringWriter writer(out);
  document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return out;
}

XmlFrame printFrame(const pugi::xml_document& document, std::string_view marker) {
  const std::string whole = printDocument(document);
  const std::string comment = "<!--" + std::string(marker) + "-->";
  const size_t at = whole.find(comment);
  // Without the marker the whole document becomes the head, and rows appended after it would land
  // behind the root element.
  if (at == std::string::npos) return {whole, {}};
  return {whole.substr(0, at), whole.substr(at + comment.size())};
}

void appendElement(std::string& out, const pugi::xml_node& element) {
  StringWriter writer(out);
  element.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

}  // namespace celunova
