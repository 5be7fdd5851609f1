// uptree-nodelist's link list and info list read by uptree -f and -i: net 2:5020 as the
// nodelist defines it, every node with its host name, drawn exactly.

#include <gtest/gtest.h>

#include <string>

#include "support/nodelist_run.h"

namespace uptree::testing {
namespace {

// Runs two programs in one temporary folder: uptree-nodelist writes the link list and the info
// list, and uptree draws its tree from both. The nodelist holds more than the chosen net, so the
// zone, the region and net 5030 must all be missing from the drawing.
const std::string kNodelist =
    ";A Friday nodelist, cut down\r\n"
    "Zone,2,Europe,Somewhere,Zone_Coordinator,-Unpublished-,300,CM,INA:z2.example\r\n"
    "Region,50,Russia,Moscow,Region_Coordinator,7-095-1,300,CM,IBN:r50.example:24554\r\n"
    "Host,5020,Moscow,Moscow,Net_Coordinator,7-095-2,300,CM,INA:n5020.example\r\n"
    ",1,First,Moscow,Sysop_One,7-095-3,300,CM, V32b, V42b ,IBN:one.example\r\n"
    "Hub,100,Hub_One,Moscow,Hub_Sysop,7-095-4,300,CM,IBN:24555,ITN:hub.example\r\n"
    ",101,Under_Hub,Moscow,Sysop,7-095-5,300,IBN\r\n"
    "Pvt,102,Private,Moscow,Sysop,-Unpublished-,300,INA:private.example\r\n"
    "Hub,200,Hub_Two,Moscow,Hub_Sysop,7-095-6,300,IFC:ftp.example:60177\r\n"
    "Down,201,Gone,Moscow,Sysop,7-095-7,300\r\n"
    "Host,5030,Elsewhere,Moscow,Other,7-095-8,300,INA:n5030.example\r\n"
    ",1,Not_Ours,Moscow,Sysop,7-095-9,300\r\n"
    "Boss,2:5020/101\r\n"
    ",1,Point,Moscow,Point_Sysop,-Unpublished-,300,INA:point.example\r\n"
    "\x1A";

TEST(NodelistPipeline, UptreeDrawsTheNetWithItsHosts) {
  TempDir folder;
  folder.write("NODELIST.362", kNodelist);
  const RunResult lists =
      runNodelistIn(folder, {"-n", "2:5020", "-i", "hosts.lst", "NODELIST.362"}, "net5020.lst");
  // Stops the test here, since the second run reads the files this one writes.
  ASSERT_EQ(lists.err, "");
  ASSERT_EQ(lists.status, 0);

  RunOptions inFolder;
  inFolder.workDir = folder.path();
  // A complaint from uptree would land in the output and break the exact comparison below.
  inFolder.mergeStderr = true;
  const RunResult tree = runUptree({"-t", "-f", "net5020.lst", "-i", "hosts.lst"}, inFolder);
  EXPECT_EQ(tree.status, 0);
  // \xC3 marks an entry with a later sibling, \xC0 the last one, and \xB3 a branch that goes on
  // below. Node 101 has a bare IBN and node 201 no flags, so both are drawn without a host.
  EXPECT_EQ(tree.out,
            "printing tree\n"
            "2:5020/0.0 n5020.example\n"
            " \xC3 2:5020/1.0 one.example\n"
            " \xC3 2:5020/100.0 hub.example\n"
            " \xB3  \xC3 2:5020/101.0\n"
            " \xB3  \xB3  \xC0 2:5020/101.1 point.example\n"
            " \xB3  \xC0 2:5020/102.0 private.example\n"
            " \xC0 2:5020/200.0 ftp.example\n"
            "    \xC0 2:5020/201.0\n"
            "\n");
}

}  // namespace
}  // namespace uptree::testing
