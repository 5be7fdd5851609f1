#pragma once

// The bytes of the drawing: the three code page 437 box-drawing characters uptree writes, and
// the four segments of three bytes that make up every line's prefix.

#include <string>

namespace uptree::testing {

constexpr char kBranchChar = '\xC3';      // light vertical and right
constexpr char kLastBranchChar = '\xC0';  // light up and right
constexpr char kStemChar = '\xB3';        // light vertical

// A node with a later sibling, the last child, and the columns below them: a stem where the
// ancestor at that level has a later sibling, a blank where it has none.
inline const std::string kBranch = {' ', kBranchChar, ' '};
inline const std::string kLastBranch = {' ', kLastBranchChar, ' '};
inline const std::string kStem = {' ', kStemChar, ' '};
inline const std::string kBlank = "   ";

}  // namespace uptree::testing
