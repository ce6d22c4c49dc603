// The compiled help file beside the program: its contents, its context map
// for the topics the program asks for, and its two window types, read
// through the system's storage reader for compiled help files; then the
// map once more through the viewer itself.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "help/help.h"

// The storage reader of compiled help files (itss). Only the method used
// here is called; the others keep the table's order. Declared outside the
// anonymous namespace: GCC would take a class that nothing in this file
// implements for one that cannot exist, and its calls for unreachable.
struct CompiledHelpStorage : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
  virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                                                   DWORD reserved, IStorage** out) = 0;
};
constexpr CLSID kStorageClass = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
constexpr IID kStorageInterface = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

namespace {

std::wstring HelpFileBesideUs() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path);
  return s.substr(0, s.find_last_of(L'\\')) + L"\\TolvaTimer.chm";
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  if (at + 4 <= b.size()) {
    std::memcpy(&v, b.data() + at, 4);
  }
  return v;
}

struct HelpFile : ::testing::Test {
  IStorage* storage = nullptr;

  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    CompiledHelpStorage* reader = nullptr;
    ASSERT_EQ(CoCreateInstance(kStorageClass, nullptr, CLSCTX_INPROC_SERVER, kStorageInterface,
                               reinterpret_cast<void**>(&reader)),
              S_OK);
    HRESULT hr = reader->StgOpenStorage(HelpFileBesideUs().c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                                        nullptr, 0, &storage);
    reader->Release();
    ASSERT_EQ(hr, S_OK) << "TolvaTimer.chm beside the test program";
  }
  void TearDown() override {
    if (storage != nullptr) {
      storage->Release();
    }
    CoUninitialize();
  }

  std::vector<uint8_t> Read(const wchar_t* name) {
    std::vector<uint8_t> bytes;
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_READ, 0, &stream))) {
      return bytes;
    }
    // Read exactly the stream's size: the reader does not promise a short
    // read at the end.
    STATSTG info{};
    if (SUCCEEDED(stream->Stat(&info, STATFLAG_NONAME))) {
      bytes.resize(static_cast<size_t>(info.cbSize.QuadPart));
      ULONG got = 0;
      stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
      bytes.resize(got);
    }
    stream->Release();
    return bytes;
  }

  // A zero-terminated text of #STRINGS at `offset`.
  std::string String(const std::vector<uint8_t>& strings, uint32_t offset) {
    if (offset == 0 || offset >= strings.size()) {
      return "";
    }
    return reinterpret_cast<const char*>(strings.data() + offset);
  }

  // The names in the file's directory: the listing chunks ("PMGL") of the
  // directory ("ITSP") that the file's header ("ITSF") points to.
  std::set<std::string> Names() {
    std::set<std::string> names;
    HANDLE file = CreateFileW(HelpFileBesideUs().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      return names;
    }
    std::vector<uint8_t> b(GetFileSize(file, nullptr));
    DWORD got = 0;
    ReadFile(file, b.data(), static_cast<DWORD>(b.size()), &got, nullptr);
    CloseHandle(file);
    if (b.size() < 0x60 || std::memcmp(b.data(), "ITSF", 4) != 0) {
      return names;
    }
    size_t directory = U32(b, 0x48);  // second section of the header table: the directory
    if (directory + 0x54 > b.size() || std::memcmp(b.data() + directory, "ITSP", 4) != 0) {
      return names;
    }
    size_t headerSize = U32(b, directory + 8);
    size_t chunkSize = U32(b, directory + 0x10);
    size_t chunks = U32(b, directory + 0x2C);
    auto number = [&](size_t* at) {  // a 7-bit encoded integer
      uint64_t v = 0;
      while (*at < b.size()) {
        uint8_t c = b[(*at)++];
        v = (v << 7) | (c & 0x7F);
        if ((c & 0x80) == 0) {
          break;
        }
      }
      return v;
    };
    for (size_t i = 0; i < chunks; ++i) {
      size_t chunk = directory + headerSize + i * chunkSize;
      if (chunk + chunkSize > b.size() || std::memcmp(b.data() + chunk, "PMGL", 4) != 0) {
        continue;
      }
      size_t end = chunk + chunkSize - U32(b, chunk + 4);
      for (size_t at = chunk + 20; at < end;) {
        size_t length = number(&at);
        std::string name(reinterpret_cast<const char*>(b.data() + at), std::min(length, b.size() - at));
        at += length;
        number(&at);  // section
        number(&at);  // offset
        number(&at);  // length
        if (name.size() > 1 && name[0] == '/') {
          names.insert(name.substr(1));
        }
      }
    }
    return names;
  }
};

}  // namespace

TEST_F(HelpFile, HoldsAPageForEveryWindowAndTheSettings) {
  std::set<std::string> names = Names();
  std::string listed;
  for (const std::string& n : names) {
    listed += n + " ";
  }
  for (const char* page : {"index.htm", "main_window.htm", "keyboard.htm", "modes.htm", "countdown_options.htm",
                           "hotkeys.htm", "results.htm", "time_format.htm", "custom_time.htm", "window_title.htm",
                           "display.htm",
                           "settings.htm", "stopwatch_file.htm", "about.htm", "help.css", "toc.hhc", "index.hhk",
                           "#SYSTEM", "#IVB", "#STRINGS", "#WINDOWS"}) {
    EXPECT_EQ(names.count(page), 1u) << page << " in: " << listed;
  }
  // Every settings section is described.
  std::vector<uint8_t> settings = Read(L"settings.htm");
  std::string text(settings.begin(), settings.end());
  for (const char* section : {"[General]", "[Display]", "[WindowPos]", "[ResultsWindowPos]", "[ColumnWidth]",
                              "[Colors]", "[Font]", "[TimeFormat]", "[Countdown]", "[Hotkeys]"}) {
    EXPECT_NE(text.find(section), std::string::npos) << section;
  }
}

TEST_F(HelpFile, MapsEachTopicOfTheProgramToItsPage) {
  std::vector<uint8_t> map = Read(L"#IVB");
  std::vector<uint8_t> strings = Read(L"#STRINGS");
  ASSERT_GE(map.size(), 4u);
  uint32_t size = U32(map, 0);
  ASSERT_EQ(size + 4, map.size());
  std::map<uint32_t, std::string> topics;
  for (size_t at = 4; at + 8 <= map.size(); at += 8) {
    topics[U32(map, at)] = String(strings, U32(map, at + 4));
  }
  // Each target is a page's own name in the file, never a path outside it.
  std::map<uint32_t, std::string> expected = {
      {HELP_TOPIC_TIME_FORMAT, "/time_format.htm"}, {HELP_TOPIC_RESULTS, "/results.htm"},
      {HELP_TOPIC_CUSTOM_TIME, "/custom_time.htm"}, {HELP_TOPIC_CONTENTS, "/index.htm"},
      {HELP_TOPIC_TITLE, "/window_title.htm"}, {HELP_TOPIC_HOTKEYS, "/hotkeys.htm"},
      {HELP_TOPIC_COUNTDOWN_OPTIONS, "/countdown_options.htm"},
  };
  for (const auto& [topic, page] : topics) {
    EXPECT_EQ(Names().count(page.substr(1)), 1u) << page;
  }
  EXPECT_EQ(topics, expected);
}

TEST_F(HelpFile, DefinesTheWindowTypesMainAndContext) {
  std::vector<uint8_t> windows = Read(L"#WINDOWS");
  std::vector<uint8_t> strings = Read(L"#STRINGS");
  ASSERT_GE(windows.size(), 8u);
  uint32_t count = U32(windows, 0);
  uint32_t entrySize = U32(windows, 4);
  ASSERT_EQ(count, 2u);
  ASSERT_GE(entrySize, 196u);  // the stored window type record
  ASSERT_EQ(windows.size(), 8 + size_t{count} * entrySize);
  struct Type {
    std::string caption, toc, index, file;
  };
  std::map<std::string, Type> types;
  for (uint32_t i = 0; i < count; ++i) {
    size_t e = 8 + size_t{i} * entrySize;
    types[String(strings, U32(windows, e + 8))] = Type{
        String(strings, U32(windows, e + 20)), String(strings, U32(windows, e + 96)),
        String(strings, U32(windows, e + 100)), String(strings, U32(windows, e + 104))};
  }
  ASSERT_EQ(types.count(kHelpWindowMain), 1u);
  ASSERT_EQ(types.count(kHelpWindowContext), 1u);
  EXPECT_EQ(types[kHelpWindowMain].caption, "Tolva Timer Help");
  EXPECT_EQ(types[kHelpWindowMain].toc, "toc.hhc");
  EXPECT_EQ(types[kHelpWindowMain].index, "index.hhk");
  EXPECT_EQ(types[kHelpWindowContext].caption, "Tolva Timer - Help on this window");
  EXPECT_EQ(types[kHelpWindowContext].toc, "");  // one topic, no navigation
  EXPECT_EQ(types[kHelpWindowMain].file, "index.htm");
}

TEST_F(HelpFile, TheViewerFindsEveryMappedTopicAndNoOther) {
  char path[MAX_PATH];
  WideCharToMultiByte(CP_ACP, 0, HelpFileBesideUs().c_str(), -1, path, MAX_PATH, nullptr, nullptr);
  std::string target = std::string(path) + ">" + kHelpWindowContext;
  // The viewer answers a context request with its window only when the
  // topic is in the map.
  for (int topic : {HELP_TOPIC_TIME_FORMAT, HELP_TOPIC_RESULTS, HELP_TOPIC_CUSTOM_TIME, HELP_TOPIC_CONTENTS,
                    HELP_TOPIC_TITLE, HELP_TOPIC_HOTKEYS, HELP_TOPIC_COUNTDOWN_OPTIONS}) {
    EXPECT_NE(CallHtmlHelp(nullptr, target.c_str(), 0x000F /* HH_HELP_CONTEXT */, topic), nullptr) << topic;
  }
  for (int topic : {1, 4, 7, 11}) {
    EXPECT_EQ(CallHtmlHelp(nullptr, target.c_str(), 0x000F /* HH_HELP_CONTEXT */, topic), nullptr) << topic;
  }
  CallHtmlHelp(nullptr, nullptr, 0x0012 /* HH_CLOSE_ALL */, 0);
}
