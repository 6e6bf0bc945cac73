#include "web/xml_reader.h"

#include <pugixml.hpp>

#include "core/text.h"

namespace velmora::web {

std::unique_ptr<pugi::xml_document> LoadXmlDocument(const std::u16string& text) {
  auto document = std::make_unique<pugi::xml_document>();
  const std::string utf8 = WideToUtf8(text);
  // parse_doctype keeps a declaration as a node so that it can be refused;
  // pugixml itself never expands entities other than the five predefined ones
  // and character references.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  const pugi::xml_parse_result result =
      document->load_buffer(utf8.data(), utf8.size(), options, pugi::encoding_utf8);
  if (!result) return nullptr;
  for (const pugi::xml_node child : document->children()) {
    if (child.type() == pugi::node_doctype) return nullptr;
  }
  if (!document->document_element()) return nullptr;
  return document;
}

pugi::xml_node SelectNode(const pugi::xml_node& node, const char* xpath) {
  if (!node || !xpath) return {};
  try {
    return node.select_node(xpath).node();
  } catch (const pugi::xpath_exception&) {
    return {};
  }
}

namespace {

// White space at both ends goes, as a DOM reader's text value drops it.
std::u16string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return Utf8ToWide(text.substr(first, last - first + 1));
}

}  // namespace

std::u16string ElementText(const pugi::xml_node& node) {
  std::string text;
  struct Collector : pugi::xml_tree_walker {
    std::string* out;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out->append(n.value());
      return true;
    }
  } collector;
  collector.out = &text;
  pugi::xml_node copy = node;
  if (copy.type() == pugi::node_pcdata || copy.type() == pugi::node_cdata)
    return Trimmed(copy.value());
  copy.traverse(collector);
  return Trimmed(text);
}

}  // namespace velmora::web
