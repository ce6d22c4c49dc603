// The addresses the program hands to the browser and the mail program: a
// page of the product site with "?ver=" and the product code and version, or
// the support mailbox with a subject. Only the fixed pages below are built.
#pragma once
#include <cstddef>

#include "tolva_version.h"  // made by CMake in the build folder

// The site knows a release as "t" + major version + minor version.
inline constexpr char kProductCode[] = "t" TOLVA_VERSION_MAJOR_TEXT;
inline constexpr char kProductVersion[] = TOLVA_VERSION_MINOR_TEXT;

// The pages of the product site that the program opens.
inline constexpr const char* kSitePages[] = {
    "",                            // home page: the About box's "Web:" link
    "forum/",                      // "Forum:"
    "contact.html",                // "Contact:"
    "aboutt.html",                 // the page shown inside the About box
    "help/",                       // F1 in the main window, without the help file
    "help/hotkeys.htm",            // F1 in the hotkeys dialog, likewise
    "help/countdown_options.htm",  // F1 in the countdown options dialog, likewise
};
inline constexpr const char* kWebHelpPages[] = {"help/", "help/hotkeys.htm", "help/countdown_options.htm"};

// True when `path` is one of the pages listed above.
bool IsSitePage(const char* path);
bool IsWebHelpPage(const char* path);

// Site + path + "?ver=" + product code + version into `out`. False, with an
// empty `out`, when the path is not a listed page or the text does not fit.
bool BuildSiteAddress(const char* path, char* out, size_t size);

// "mailto:" + mailbox + "?Subject=" + "Tolva Timer t1.12" with its blanks
// written as "%20". False, with an empty `out`, when it does not fit.
bool BuildSupportMailAddress(char* out, size_t size);

// What a link shows: the site's address without its scheme, then the path
// ("tolva.example.com/forum/"); the mailbox itself for the mail link (a null
// path). False, with an empty `out`, when the path is not listed or the text
// does not fit.
bool BuildLinkText(const char* path, char* out, size_t size);
