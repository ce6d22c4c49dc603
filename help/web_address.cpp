// Building the addresses of the product site and the support mailbox.
#include "help/web_address.h"

#include <cstdio>
#include <cstring>

#include "help/site.h"

namespace {

template <size_t N>
bool IsListed(const char* const (&pages)[N], const char* path) {
  if (path == nullptr) {
    return false;
  }
  for (const char* page : pages) {
    if (std::strcmp(page, path) == 0) {
      return true;
    }
  }
  return false;
}

// snprintf that reports a cut text as a failure and leaves nothing behind.
template <typename... Args>
bool FormatWhole(char* out, size_t size, const char* format, Args... args) {
  if (out == nullptr || size == 0) {
    return false;
  }
  int n = std::snprintf(out, size, format, args...);
  if (n < 0 || static_cast<size_t>(n) >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

// The site's address after "scheme://".
const char* SiteWithoutScheme() {
  const char* host = std::strstr(kProductSite, "://");
  return host != nullptr ? host + 3 : kProductSite;
}

}  // namespace

bool IsSitePage(const char* path) { return IsListed(kSitePages, path); }

bool IsWebHelpPage(const char* path) { return IsListed(kWebHelpPages, path); }

bool BuildSiteAddress(const char* path, char* out, size_t size) {
  if (!IsSitePage(path)) {
    if (out != nullptr && size > 0) {
      out[0] = '\0';
    }
    return false;
  }
  return FormatWhole(out, size, "%s%s?ver=%s%s", kProductSite, path, kProductCode, kProductVersion);
}

bool BuildSupportMailAddress(char* out, size_t size) {
  return FormatWhole(out, size, "mailto:%s?Subject=Tolva%%20Timer%%20%s.%s", kSupportMailbox, kProductCode,
                     kProductVersion);
}

bool BuildLinkText(const char* path, char* out, size_t size) {
  if (path == nullptr) {
    return FormatWhole(out, size, "%s", kSupportMailbox);
  }
  if (!IsSitePage(path)) {
    if (out != nullptr && size > 0) {
      out[0] = '\0';
    }
    return false;
  }
  return FormatWhole(out, size, "%s%s", SiteWithoutScheme(), path);
}
