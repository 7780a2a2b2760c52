#ifndef TESTING_SOURCE_TREE_H_
#define TESTING_SOURCE_TREE_H_

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/// The full name of a file of the source tree, named from its top.
inline std::string SourcePath(const std::string& name) {
  return std::string(VELMO_SOURCE_DIR) + "/" + name;
}

/// The bytes of a file of the source tree, named from its top.
inline std::vector<std::uint8_t> ReadSourceFile(const std::string& name) {
  std::ifstream in(SourcePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#endif  // TESTING_SOURCE_TREE_H_
