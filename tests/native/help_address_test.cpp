// The addresses the program opens: site pages with the product query, the
// support mail with its subject, the link texts, and nothing else.
#include "help/web_address.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "help/site.h"

TEST(SiteAddress, EveryPageCarriesTheProductQuery) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"", "https://tolva.example.com/?ver=t112"},
      {"forum/", "https://tolva.example.com/forum/?ver=t112"},
      {"contact.html", "https://tolva.example.com/contact.html?ver=t112"},
      {"aboutt.html", "https://tolva.example.com/aboutt.html?ver=t112"},
      {"help/", "https://tolva.example.com/help/?ver=t112"},
      {"help/hotkeys.htm", "https://tolva.example.com/help/hotkeys.htm?ver=t112"},
      {"help/countdown_options.htm", "https://tolva.example.com/help/countdown_options.htm?ver=t112"},
  };
  ASSERT_STREQ(kProductSite, "https://tolva.example.com/");
  for (const Case& c : cases) {
    char out[256] = "x";
    EXPECT_TRUE(BuildSiteAddress(c.path, out, sizeof out)) << c.path;
    EXPECT_STREQ(out, c.expected) << c.path;
  }
}

TEST(SiteAddress, RefusesAnyPathThatIsNotAFixedPage) {
  for (const char* path : {"help", "help/other.htm", "../help/", "forum/?x=1", "http://elsewhere/", " help/"}) {
    char out[256] = "x";
    EXPECT_FALSE(BuildSiteAddress(path, out, sizeof out)) << path;
    EXPECT_STREQ(out, "") << path;
  }
  char out[16] = "x";
  EXPECT_FALSE(BuildSiteAddress(nullptr, out, sizeof out));
  EXPECT_FALSE(IsWebHelpPage("forum/"));  // a site page, but not a help page
  EXPECT_TRUE(IsWebHelpPage("help/hotkeys.htm"));
}

TEST(SiteAddress, ACutAddressIsAFailureNotAPrefix) {
  const std::string full = "https://tolva.example.com/help/?ver=t112";
  char exact[64];
  ASSERT_LT(full.size() + 1, sizeof exact);
  EXPECT_TRUE(BuildSiteAddress("help/", exact, full.size() + 1));
  EXPECT_EQ(exact, full);
  char tooShort[64] = "x";
  EXPECT_FALSE(BuildSiteAddress("help/", tooShort, full.size()));
  EXPECT_STREQ(tooShort, "");
  EXPECT_FALSE(BuildSupportMailAddress(tooShort, 10));
  EXPECT_STREQ(tooShort, "");
}

TEST(SupportMail, SubjectIsTheProductAndVersionWithEncodedBlanks) {
  char out[256];
  ASSERT_TRUE(BuildSupportMailAddress(out, sizeof out));
  EXPECT_STREQ(out, "mailto:support@tolva.example.com?Subject=Tolva%20Timer%20t1.12");
  EXPECT_EQ(std::strchr(out, ' '), nullptr);
}

TEST(LinkText, ShowsTheAddressWithoutSchemeOrQuery) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"", "tolva.example.com/"},
      {"forum/", "tolva.example.com/forum/"},
      {"contact.html", "tolva.example.com/contact.html"},
      {nullptr, "support@tolva.example.com"},
  };
  for (const Case& c : cases) {
    char out[64];
    EXPECT_TRUE(BuildLinkText(c.path, out, sizeof out));
    EXPECT_STREQ(out, c.expected);
  }
  char out[64] = "x";
  EXPECT_FALSE(BuildLinkText("elsewhere/", out, sizeof out));
  EXPECT_STREQ(out, "");
}
