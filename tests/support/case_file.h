#pragma once

// End-to-end cases as data. A case file holds a command line, the input files it needs and
// the expected standard output, standard error and exit status, byte for byte:
//
//   # comment lines before the first section
//   === args            one command-line word per line (an empty line is an empty word)
//   === program         the built program that runs: uptree (the default), uptree-paths,
//                       uptree-nodelist or uptree-routes
//   === argv0           the first argument as the process sees it (default: uptree)
//   === file NAME       a file created in the case's folder before the run
//   === dir NAME        an empty folder created there
//   === stdout          expected standard output (absent: must be empty)
//   === stderr          expected standard error (absent: must be empty)
//   === stdout+stderr   expected bytes of a second run whose standard output and standard
//                       error go into one pipe, as `2>&1` gives (absent: no second run)
//   === status          expected exit status
//
// A section holds the lines up to the next "=== " line, each with its line end; "noeol"
// after a section's name drops the last line end. In every section
//   {version}      stands for the build's version,
//   {usage:NAME}   for the usage text with the program name NAME, all but its last line end,
//                  so that a line holding only the marker stands for the whole text,
//   \xNN           for the byte NN, and the box-drawing characters ├ └ │ (written in UTF-8)
//                  for the code page 437 bytes C3, C0 and B3 that uptree writes.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace uptree::testing {

struct CaseFile {
  std::string name;
  std::vector<std::string> args;
  std::string program = "uptree";
  std::string argv0 = "uptree";
  std::map<std::string, std::string> files;
  std::vector<std::string> dirs;
  std::string expectedOut;
  std::string expectedErr;
  std::optional<std::string> expectedMerged;
  int expectedStatus = -1;
};

CaseFile parseCaseFile(const std::string& name, const std::string& text);
// Replaces the markers, \xNN and the three box-drawing characters as described above.
std::string decodeCaseText(const std::string& text);
// Every *.case file below `folder`, sorted by path.
std::vector<std::string> listCaseFiles(const std::string& folder);

}  // namespace uptree::testing
