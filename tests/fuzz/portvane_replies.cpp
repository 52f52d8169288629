// Any bytes as a reply of the Portvane server.

#include "firmnet/portvane/replies.h"
#include "tests/fuzz/fuzz_target.h"

void varnix::testkit::Fuzz(std::string_view input, Installation&) {
  using namespace firmnet;
  XmlDocument document;
  const XmlElement root = document.Load(input);
  Require(ReadReplyMessage(root).size() <= input.size());
  ReadClientElements(root);
  ReadGroupElements(root);
  ReadUserElements(root);
  ReadFileElements(root);
}
