// Where the help file lies.
#include "help/help_path.h"

#include <gtest/gtest.h>

#include <string>

TEST(HelpPathBesideProgram, TakesTheProgramsNameWithTheHelpExtension) {
  struct Case {
    const char* program;
    const char* help;
  } cases[] = {
      {"C:\\Tools\\TolvaTimer.exe", "C:\\Tools\\TolvaTimer.chm"},
      {"C:\\Tools.old\\TolvaTimer", "C:\\Tools.old\\TolvaTimer.chm"},  // a dot of a folder is no extension
      {"C:\\Tools\\Tolva.Timer.exe", "C:\\Tools\\Tolva.Timer.chm"},    // only the last one is
      {"Z:/home/t/TolvaTimer.exe", "Z:/home/t/TolvaTimer.chm"},
      {"TolvaTimer.", "TolvaTimer.chm"},
  };
  for (const Case& c : cases) {
    char out[260];
    HelpPathBesideProgram(c.program, out, sizeof out);
    EXPECT_STREQ(out, c.help) << c.program;
  }
}

TEST(HelpPathBesideProgram, APathThatDoesNotFitIsNoPath) {
  char out[12];
  HelpPathBesideProgram("C:\\a\\b.exe", out, sizeof out);  // "C:\a\b.chm" and its end: 11 bytes
  EXPECT_STREQ(out, "C:\\a\\b.chm");
  HelpPathBesideProgram("C:\\a\\bc.exe", out, 11);
  EXPECT_STREQ(out, "");
}
