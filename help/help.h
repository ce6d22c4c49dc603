// Help: the compiled help file beside the program, shown by the system's HTML
// Help viewer, and the web help pages opened in the default browser.
#pragma once
#include <windows.h>

#include "help/help_topics.h"  // the context topics, shared with the help project

extern char helpFilePath[MAX_PATH];  // the program's path with ".chm"; owned by help/help.cpp

// Start-up: helpFilePath from the program's own path.
void BuildHelpFilePath();

// The help file's window types.
inline constexpr char kHelpWindowMain[] = "main";        // the help as a whole
inline constexpr char kHelpWindowContext[] = "context";  // the help of one window

// Topic `topic` of helpFilePath in the window type `windowType` (one of the
// two above), through HtmlHelpA with HH_HELP_CONTEXT and no owner window. A
// missing file, topic or viewer shows nothing of ours.
void ShowContextHelp(int topic, const char* windowType);
// The exit: every window of the viewer closes with the program. They have no
// owner of ours, so nothing else takes them down.
void CloseHelpWindows();
// Command 40011: the help file in its window type "main" at topic 9.
void ShowHelpContents();
// F1 in a window whose help is both a topic of the help file and a page of
// the product site: the topic when the help file lies beside the program,
// else the web help page `webPage`.
void ShowWindowHelp(int topic, const char* windowType, const char* webPage);
// A web help page, one of kWebHelpPages ("help/", "help/hotkeys.htm",
// "help/countdown_options.htm"), in the default browser. Any other path is
// ignored.
void OpenWebHelp(const char* page);

// Hands an address to help's worker thread, which gives it to `shellOpen`,
// and returns at once: a shell open of an address can take seconds (the
// browser starting, a mail program asked through DDE). Tests replace it to
// see the addresses.
extern void (*OpenAddress)(const char* address);
// The shell's call, made on help's worker thread: "open", no owner,
// SW_SHOWNORMAL. The result is not examined: a missing browser or mail
// program reports nothing. In-process tests put a stand-in here that holds
// its thread as a slow shell does.
extern void (*shellOpen)(const char* address);
// The exit: the worker opens what it was asked, for at most a few seconds,
// and ends.
void EndHelpWorker();

// The HTML Help viewer's entry point, taken from its control at the first
// request: the registered file of the control's class, else "hhctrl.ocx" in
// the system folder, then the export with ordinal 14 (HtmlHelpA). After one failure no
// load is tried again and every request does nothing.
using HtmlHelpFunction = HWND(WINAPI*)(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
struct HtmlHelpEntry {
  HMODULE module;
  HtmlHelpFunction entry;
  bool failed;
};
extern HtmlHelpEntry htmlHelp;  // owned by help/help.cpp

// How the viewer's module is loaded (LoadLibraryA). Tests replace it.
extern HMODULE (*LoadHelpModule)(const char* path);

// HtmlHelpA through the entry point above; null when the viewer is missing.
HWND CallHtmlHelp(HWND owner, const char* file, UINT command, DWORD_PTR data);
