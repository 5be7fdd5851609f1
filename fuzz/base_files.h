#pragma once

// The files of one message base, from a fuzz input: the input's parts (split at lines holding
// "==" alone) become the base's files in the scratch folder, in the order of `files`; an
// empty part leaves its file out.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "fuzz_support.h"

namespace uptree::fuzz {

inline void writeBaseFiles(std::string_view input, std::initializer_list<const char*> files) {
  const auto& scratch = ScratchFolder::instance();
  const auto parts = splitParts(input, files.size());
  std::size_t part = 0;
  for (const char* file : files) {
    if (!parts[part].empty()) {
      scratch.write(file, parts[part]);
    } else {
      std::filesystem::remove(scratch.path() + "/" + file);
    }
    ++part;
  }
}

}  // namespace uptree::fuzz
