#include "firmnet/portvane/xml.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/code_page.h"

namespace varnix::firmnet {
namespace {

static_assert(std::is_same_v<XML_Char, char>, "the parser must hand out UTF-8");

// The parser counts in int. Below this, every index of the tree fits as well: names, values and
// texts take no more than they are written with.
constexpr std::size_t kLongestText = std::numeric_limits<int>::max();

constexpr std::array<std::string_view, 5> kPredefinedEntities = {"lt", "gt", "amp", "apos", "quot"};

// Inside a start tag an ampersand can only begin a reference, in an attribute value.
bool HasUndefinedReference(std::string_view tag) {
  for (std::size_t at = tag.find('&'); at != std::string_view::npos; at = tag.find('&', at + 1)) {
    const std::string_view name = tag.substr(at + 1, tag.find(';', at) - at - 1);
    if (!name.starts_with('#') && std::ranges::count(kPredefinedEntities, name) == 0) return true;
  }
  return false;
}

// The bytes of a surrogate: sound UTF-8 in form, but XML forbids the character.
bool StartsWithSurrogate(std::string_view bytes) {
  return bytes.size() >= 3 && bytes[0] == '\xED' && (bytes[1] & 0xE0) == 0xA0 &&
         (bytes[2] & 0xC0) == 0x80;
}

// The server's bytes that are no UTF-8 have always been taken, and its texts keep them. The parser
// refuses them, so it sees each as '_'. The empty text when there is none.
std::string MarkBrokenBytes(std::string_view text) {
  std::string marked;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t at = text.size() - rest.size();
    if (StartsWithSurrogate(rest)) {
      rest.remove_prefix(3);
    } else if (platform::TakeCodePoint(rest) == platform::kReplacementCharacter &&
               text.size() - rest.size() == at + 1) {
      if (marked.empty()) marked = text;
      marked[at] = '_';
    }
  }
  return marked;
}

XmlIndex IndexOf(std::size_t count) { return static_cast<XmlIndex>(count); }

// Builds the tree while the parser walks the text. It also refuses what the parser would let pass:
// a declared entity, and a reference to one that an unread document type might declare.
class TreeBuilder {
 public:
  // `parsed` is what the parser reads, `original` what came, of the same length.
  TreeBuilder(XmlTree& tree, std::string_view parsed, std::string_view original)
      : parser_(XML_ParserCreate("UTF-8"), XML_ParserFree),
        tree_(tree),
        parsed_(parsed),
        original_(original) {
    if (!parser_) throw std::bad_alloc();
    XML_Parser parser = parser_.get();
    XML_SetUserData(parser, this);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetEntityDeclHandler(parser, OnEntityDeclaration);
    XML_SetSkippedEntityHandler(parser, OnSkippedEntity);
    XML_SetNotStandaloneHandler(parser, OnNotStandalone);
  }

  bool Parse() {
    return XML_Parse(parser_.get(), parsed_.data(), static_cast<int>(parsed_.size()), XML_TRUE) ==
           XML_STATUS_OK;
  }

 private:
  static TreeBuilder& Of(void* self) { return *static_cast<TreeBuilder*>(self); }

  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    Of(self).Start(name, attributes);
  }
  static void XMLCALL OnEnd(void* self, const XML_Char*) { Of(self).End(); }
  static void XMLCALL OnText(void* self, const XML_Char* text, int size) {
    Of(self).AddText({text, static_cast<std::size_t>(size)});
  }
  static void XMLCALL OnEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                          const XML_Char*, const XML_Char*, const XML_Char*,
                                          const XML_Char*) {
    Of(self).Refuse();
  }
  static void XMLCALL OnSkippedEntity(void* self, const XML_Char*, int) { Of(self).Refuse(); }
  // The document names a DTD of its own, or refers to a part of one: the parser, which reads
  // neither, then lets undeclared references pass.
  static int XMLCALL OnNotStandalone(void* self) {
    Of(self).unreadDeclarations_ = true;
    return XML_STATUS_OK;
  }

  void Start(const char* name, const char** attributes) {
    if (refused_ || (unreadDeclarations_ && HasUndefinedReference(CurrentMarkup()))) {
      return Refuse();
    }
    const XmlIndex index = IndexOf(tree_.nodes.size());
    XmlNode& node =
        tree_.nodes.emplace_back(XmlNode{.name = Keep(name),
                                         .firstAttribute = IndexOf(tree_.attributes.size()),
                                         .parent = current_});
    const int specified = XML_GetSpecifiedAttributeCount(parser_.get());
    for (int i = 0; i < specified; i += 2) {
      tree_.attributes.push_back({Keep(attributes[i]), Keep(attributes[i + 1])});
    }
    node.attributeCount = IndexOf(tree_.attributes.size()) - node.firstAttribute;
    if (current_ != XmlNode::kNone) Adopt(tree_.nodes[current_], index);
    current_ = index;
    if (++depth_ == openTexts_.size()) openTexts_.emplace_back();
  }

  void Adopt(XmlNode& parent, XmlIndex child) {
    const XmlIndex last = std::exchange(parent.lastChild, child);
    (last == XmlNode::kNone ? parent.firstChild : tree_.nodes[last].nextSibling) = child;
  }

  // An element's text is kept once it ends, whole, though its children may have cut it in pieces.
  void End() {
    if (refused_) return;
    std::string& text = openTexts_[depth_--];
    tree_.nodes[current_].text = Keep(text);
    text.clear();
    current_ = tree_.nodes[current_].parent;
  }

  void AddText(std::string_view text) {
    if (!refused_) openTexts_[depth_] += AsWritten(text);
  }

  XmlSpan Keep(std::string_view piece) {
    const XmlSpan span{IndexOf(tree_.characters.size()), IndexOf(piece.size())};
    tree_.characters += piece;
    return span;
  }

  // The parser hands out the bytes of its text where it can. Those the server sent in place of '_'
  // go back; references and line ends, which the parser makes anew, stay as they are.
  std::string_view AsWritten(std::string_view text) const {
    if (parsed_.data() == original_.data()) return text;
    const auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_.get()));
    const bool copied = at <= parsed_.size() && parsed_.substr(at, text.size()) == text;
    return copied ? original_.substr(at, text.size()) : text;
  }

  std::string_view CurrentMarkup() const {
    const auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_.get()));
    return parsed_.substr(std::min(at, parsed_.size()),
                          static_cast<std::size_t>(XML_GetCurrentByteCount(parser_.get())));
  }

  void Refuse() {
    refused_ = true;
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser_;
  XmlTree& tree_;
  std::string_view parsed_;
  std::string_view original_;
  XmlIndex current_ = XmlNode::kNone;
  // The texts of the open elements, by depth, the root's at 1. They keep their room for the next.
  std::vector<std::string> openTexts_{1};
  std::size_t depth_ = 0;
  bool unreadDeclarations_ = false;
  bool refused_ = false;
};

// Each piece of the tree is one block, sized once: a large reply would otherwise be copied over
// and over as its tree grows. An element has a '<' at its start, and mostly another at its end.
bool Parse(XmlTree& tree, std::string_view parsed, std::string_view original) {
  tree.characters.clear();
  tree.characters.reserve(parsed.size());
  tree.nodes.clear();
  tree.nodes.reserve(static_cast<std::size_t>(std::ranges::count(parsed, '<')) / 2 + 1);
  tree.attributes.clear();
  return TreeBuilder(tree, parsed, original).Parse();
}

// Most replies are sound UTF-8, and are read once.
bool ParseMarked(XmlTree& tree, std::string_view text) {
  const std::string marked = MarkBrokenBytes(text);
  return !marked.empty() && Parse(tree, marked, text);
}

}  // namespace

std::string_view XmlElement::View(XmlSpan span) const {
  return std::string_view(tree_->characters).substr(span.offset, span.size);
}

XmlElement XmlElement::At(XmlIndex index) const {
  return index == XmlNode::kNone ? XmlElement() : XmlElement(*tree_, index);
}

XmlElement XmlElement::Child(std::string_view name) const {
  if (!*this) return {};
  XmlIndex child = Node().firstChild;
  while (child != XmlNode::kNone && View(tree_->nodes[child].name) != name) {
    child = tree_->nodes[child].nextSibling;
  }
  return At(child);
}

XmlElement XmlElement::Next() const {
  if (!*this) return {};
  const std::string_view name = View(Node().name);
  XmlIndex sibling = Node().nextSibling;
  while (sibling != XmlNode::kNone && View(tree_->nodes[sibling].name) != name) {
    sibling = tree_->nodes[sibling].nextSibling;
  }
  return At(sibling);
}

std::string_view XmlElement::Attribute(std::string_view name) const {
  if (!*this) return {};
  const auto all =
      std::span(tree_->attributes).subspan(Node().firstAttribute, Node().attributeCount);
  const auto found =
      std::ranges::find_if(all, [&](const XmlAttribute& a) { return View(a.name) == name; });
  return found == all.end() ? std::string_view() : View(found->value);
}

std::string_view XmlElement::Text() const { return *this ? View(Node().text) : std::string_view(); }

XmlElement XmlDocument::Load(std::string_view text) {
  if (text.size() > kLongestText || !(Parse(tree_, text, text) || ParseMarked(tree_, text))) {
    tree_.nodes.clear();
  }
  return tree_.nodes.empty() ? XmlElement() : XmlElement(tree_, 0);
}

}  // namespace varnix::firmnet
