#pragma once

// The server's replies as a tree of elements, read by a parser that holds them to XML's rules of
// well-formedness. Only what the readers look at is kept: each element's name, the attributes that
// it writes out, the text that stands directly in it, its children and its parent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnix::firmnet {

/// Counts and places within a document. The library's home is a 32-bit process, in which no reply
/// comes near their limit; `XmlDocument` refuses one that would reach it.
using XmlIndex = std::uint32_t;

/// Where a name, a value or a text lies in the document's characters.
struct XmlSpan {
  XmlIndex offset = 0;
  XmlIndex size = 0;
};

struct XmlAttribute {
  XmlSpan name;
  XmlSpan value;
};

struct XmlNode {
  static constexpr XmlIndex kNone = static_cast<XmlIndex>(-1);

  XmlSpan name;
  XmlSpan text;
  XmlIndex firstAttribute = 0;
  XmlIndex attributeCount = 0;
  XmlIndex parent = kNone;
  XmlIndex firstChild = kNone;
  XmlIndex lastChild = kNone;
  XmlIndex nextSibling = kNone;
};

/// All of a document, in a few blocks rather than a block for each piece: replies can be large.
struct XmlTree {
  std::string characters;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlNode> nodes;
};

/// An element of an `XmlDocument`, or none. It stays valid until the document loads again or goes.
/// Asked of none, every question answers none or the empty text, so that searches can be chained.
class XmlElement {
 public:
  XmlElement() = default;
  XmlElement(const XmlTree& tree, XmlIndex index) : tree_(&tree), index_(index) {}

  explicit operator bool() const { return tree_ != nullptr; }

  /// The first child of that name.
  XmlElement Child(std::string_view name) const;
  /// The next element of this one's name under the same parent.
  XmlElement Next() const;
  /// The value as written, its references resolved; a default of the document type is none.
  std::string_view Attribute(std::string_view name) const;
  /// The text directly inside, CDATA sections included and comments left out.
  std::string_view Text() const;

 private:
  const XmlNode& Node() const { return tree_->nodes[index_]; }
  std::string_view View(XmlSpan span) const;
  XmlElement At(XmlIndex index) const;

  const XmlTree* tree_ = nullptr;
  XmlIndex index_ = 0;
};

class XmlDocument {
 public:
  /// Reads `text` as the UTF-8 bytes of a document, whatever its declaration says, and returns its
  /// root element: none unless the text is well formed. No entity is declared or expanded but XML's
  /// own five, and no document type is fetched. Bytes that are no UTF-8 pass, and texts keep them.
  XmlElement Load(std::string_view text);

 private:
  XmlTree tree_;
};

}  // namespace varnix::firmnet
