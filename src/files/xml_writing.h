// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the XML of office files with pugixml. A part as large as a full
// sheet is printed in pieces: its frame (everything around the rows) is one
// document printed around a marker, and each row is its own small document,
// so memory stays at one row's worth.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace celunova {

// The text of a cp1252 string for XML: UTF-8, and the control characters XML
// cannot hold written as blanks.
std::string xmlText(std::string_view cp1252);

// Gives a new document the declaration office files carry (UTF-8, standalone).
void declare(pugi::xml_document& document);

// The whole document, without indentation.
std::string printDocument(const pugi::xml_document& document);

// A document holding the comment `marker` where the rows go, printed as the
// text before it and the text after it.
struct XmlFrame {
  std::string head;
  std::string tail;
};
XmlFrame printFrame(const pugi::xml_document& document, std::string_view marker);

// Appends one element, without declaration or indentation.
void appendElement(std::string& out, const pugi::xml_node& element);

}  // namespace celunova
