#pragma once

#include <string>
#include <vector>

#include "testkit/installation.h"

namespace varnix::testkit {

/// Builds the file that names every setting.
struct MasterDictionary {
  struct Keyword {
    std::string name;
    char type;
    int offset, length;
    int minimum = 0, maximum = 0;  ///< Both 0 for no range.
  };

  struct Section {
    std::string name;
    std::vector<Keyword> keywords;
  };

  std::vector<Section> sections;
  std::string defaults = std::string(12000, '\0');

  void SetDefault(std::size_t offset, std::string_view bytes) {
    defaults.replace(offset, bytes.size(), bytes);
  }

  std::string Bytes() const;

  /// Writes it for module 1, with the version file that makes `year` a program year.
  fs::path InstallIn(const Installation& installation, int year = 2025) const;
};

/// A small dictionary that has a keyword of every type.
MasterDictionary SampleDictionary();

}  // namespace varnix::testkit
