// Runs every case file of tests/cases/ against the built binary and compares standard output,
// standard error and the exit status byte for byte; a case that gives the two streams merged
// runs a second time with both into one pipe, which shows the order of their bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/case_file.h"
#include "support/run_binary.h"

namespace uptree::testing {
namespace {

class CaseFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CaseFileTest, MatchesExpectedOutput) {
  const std::string& path = GetParam();
  CaseFile testCase = parseCaseFile(path, readFile(path));
  TempDir folder;
  for (const auto& [name, content] : testCase.files) folder.write(name, content);
  for (const std::string& name : testCase.dirs)
    std::filesystem::create_directories(folder.path() + "/" + name);

  RunOptions options;
  const std::map<std::string, std::string> binaries = {
      {"uptree", binaryPath()},
      {"uptree-paths", pathsBinaryPath()},
      {"uptree-nodelist", nodelistBinaryPath()},
      {"uptree-routes", routesBinaryPath()},
  };
  ASSERT_TRUE(binaries.count(testCase.program)) << path;
  options.binary = binaries.at(testCase.program);
  options.argv0 = testCase.argv0;
  options.workDir = folder.path();
  RunResult result = runUptree(testCase.args, options);

  EXPECT_EQ(escapeBytes(result.out), escapeBytes(testCase.expectedOut)) << path << ": stdout";
  EXPECT_EQ(escapeBytes(result.err), escapeBytes(testCase.expectedErr)) << path << ": stderr";
  EXPECT_EQ(result.status, testCase.expectedStatus) << path << ": status";

  if (!testCase.expectedMerged) return;
  options.mergeStderr = true;
  RunResult merged = runUptree(testCase.args, options);
  EXPECT_EQ(escapeBytes(merged.out), escapeBytes(*testCase.expectedMerged))
      << path << ": stdout+stderr";
  EXPECT_EQ(merged.status, testCase.expectedStatus) << path << ": status with stdout+stderr";
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string relative = std::filesystem::relative(info.param, UPTREE_CASES_DIR).string();
  std::string name;
  for (char c : relative.substr(0, relative.size() - 5))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFileTest, ::testing::ValuesIn(listCaseFiles(UPTREE_CASES_DIR)),
                         caseName);

}  // namespace
}  // namespace uptree::testing
