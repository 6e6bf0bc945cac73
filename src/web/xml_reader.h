// XML documents from web responses, read with pugixml. A document type
// declaration makes the text unreadable: no entity from a response is ever
// expanded, and nothing in it can reach a file or the network.
#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace velmora::web {

// The parsed document, or null when the text is not well-formed XML or
// carries a document type declaration.
std::unique_ptr<pugi::xml_document> LoadXmlDocument(const std::u16string& text);

// The first node that the XPath expression selects under `node`; an empty
// node when there is none or the expression is invalid.
pugi::xml_node SelectNode(const pugi::xml_node& node, const char* xpath);

// The text of an element: all its character data, descendants included, in
// document order, without white space (blank, tab, CR, LF) at either end.
std::u16string ElementText(const pugi::xml_node& node);

}  // namespace velmora::web
