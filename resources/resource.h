// Identifiers of the program's resources, commands and private messages.
// One hand-kept list, sorted by dialog; each dialog's controls carry its
// prefix. Shared by the resource script and the C++ code.
#pragma once

// Binary resources and the menu.
#define IDB_TOOLBAR 102     // the toolbar's images at 16 pixels,
#define IDB_TOOLBAR_24 103  // at 24
#define IDB_TOOLBAR_32 104  // and at 32
#define IDI_TOLVA 105
#define IDC_HAND_LINK 106
#define IDR_DIGIT_FONT 107
// The context menu. Accelerators used: abcdfhiklotuvwxz- and r, s of the
// inserted "&Reset", "&Snap"; in its "&Display" submenu bcdfirst.
#define IDM_CONTEXT 109
#define RT_FONTFILE 10  // RT_RCDATA: the digit font is embedded as raw data

// String table: the message box titles, by icon.
#define IDS_TITLE_ERROR 1
#define IDS_TITLE_INFORMATION 2
#define IDS_TITLE_WARNING 3
#define IDS_TITLE_QUESTION 4
#define IDS_TITLE_STOPWATCH_ERROR 5

// Dialogs.
#define IDD_ABOUT 110
#define IDD_HOTKEYS 112
#define IDD_CUSTOM_TIME 114
#define IDD_TIME_FORMAT 115
#define IDD_COUNTDOWN 116
#define IDD_FONT 117
#define IDD_TRANSPARENCY 118
#define IDD_REFRESH 119
#define IDD_TITLE 123

// Toolbar commands.
#define IDC_TOOLBAR 1006
#define CMD_START_STOP 2001
#define CMD_SNAP 2003
#define CMD_RESET 2004
#define CMD_MORE 2005

// Menu and window commands.
#define CMD_RESULTS_WINDOW 40001
#define CMD_HOTKEYS 40002
#define CMD_ABOUT 40003
#define CMD_OPEN_STOPWATCH 40004
#define CMD_SAVE_STOPWATCH 40005
#define CMD_CUSTOM_TIME 40006
#define CMD_TIME_FORMAT 40007
#define CMD_STOPWATCH 40008
#define CMD_TIMER 40009
#define CMD_EXIT 40010
#define CMD_HELP 40011
#define CMD_BACKGROUND_COLOUR 40012
#define CMD_DIGITS_COLOUR 40013
#define CMD_COMPACT 40014
#define CMD_ALWAYS_ON_TOP 40015
#define CMD_DIGITAL_FONT 40016
#define CMD_CHOOSE_FONT 40017
#define CMD_TRANSPARENCY 40018
#define CMD_SYSTEM_COLOURS 40019
#define CMD_REFRESH_RATE 40020
#define CMD_SERIAL_PORT 40021  // reserved for the serial-port control
#define CMD_TITLE 40022
#define CMD_MINIMIZE_TO_TRAY 40024
#define CMD_CLOCK 40025
#define CMD_FULL_SCREEN 40031

// Private window messages of the main window.
#define WM_APP_STARTUP (0x8000)       // WM_APP: start-up continuation
#define WM_APP_SERIAL (0x8003)        // reserved: serial-port signal
#define WM_APP_SERIAL_ERROR (0x8004)  // reserved: serial-port failure
#define WM_APP_HOTKEY (0x8005)        // wParam command, lParam the stamp's ticket
#define WM_APP_TRAY (0x8006)          // tray icon callback
#define WM_APP_ALARM (0x8007)         // a countdown reached zero: run its alarm
#define WM_APP_AUDIO (0x8008)         // the alarm's audio plays: wParam its device or 0, lParam the request
#define WM_APP_RESTORE_RESULTS (0x8009)  // start-up found rows of the last run: offer them

// Timer of the main window.
#define TIMER_TAKE_FOCUS 1  // after a mode switch: the activation back to the window

// Timers of the digits window.
#define TIMER_NAME_CHANGE 1  // a change of the shown text held back by the pacing
#define TIMER_FLASH 2        // the alarm's flashing, every second
#define TIMER_DIGITS_ONLY 3  // digits-only mode watches where the pointer went

// ---- Dialog 110, About box (IDD_ABOUT). Accelerators used: none ----
#define IDC_ABOUT_WEB 1001      // links: static texts that notify clicks
#define IDC_ABOUT_MAIL 1002
#define IDC_ABOUT_FORUM 1004
#define IDC_ABOUT_CONTACT 1005
#define IDC_ABOUT_TITLE 1023    // "Tolva Timer" in the title font
#define IDC_ABOUT_SIBLING 1024  // the recommendation of Tolva Stopwatch
#define IDC_ABOUT_BROWSER 1110  // the web-browser control's host
#define TIMER_ABOUT_FIT 1       // the box's refit, every 100 ms once the page loaded
// ---- Dialog 112, Hotkeys (IDD_HOTKEYS). Accelerators used: none ----
// The hotkey controls of the four entries (Start/Stop, Snap, Reset, "Bring to
// top") and the mouse-button lists of the first three; the whole mouse column
// is hidden.
#define IDC_HOTKEYS_START_STOP 1013
#define IDC_HOTKEYS_SNAP 1015
#define IDC_HOTKEYS_RESET 1017
#define IDC_HOTKEYS_BRING_TO_TOP 1019
#define IDC_HOTKEYS_PREVENT_KB 1081
#define IDC_HOTKEYS_MOUSE_START_STOP 1082
#define IDC_HOTKEYS_MOUSE_SNAP 1083
#define IDC_HOTKEYS_MOUSE_RESET 1084
#define IDC_HOTKEYS_PREVENT_MOUSE 1085
// ---- Dialog 114, Custom time (IDD_CUSTOM_TIME). Accelerators used: none ----
// The four time fields, each an edit with its up-down; dialog 116 carries
// them under the same identifiers.
#define IDC_TIME_HOURS 1026
#define IDC_TIME_MINUTES 1027
#define IDC_TIME_HOURS_SPIN 1028
#define IDC_TIME_MINUTES_SPIN 1029
#define IDC_TIME_SECONDS 1030
#define IDC_TIME_SECONDS_SPIN 1031
#define IDC_TIME_FRACTION 1032
#define IDC_TIME_FRACTION_SPIN 1033
#define IDC_TIME_FRACTION_UNIT 1103  // the fraction's unit beside it, set from the time format
// ---- Dialog 115, Time format (IDD_TIME_FORMAT). Accelerators used: dhmnoprsuw ----
#define IDC_TF_ROUND_DOWN 1035  // the three rounding radio buttons, in RoundMode order
#define IDC_TF_ROUND_NEAREST 1036
#define IDC_TF_ROUND_UP 1037
#define IDC_TF_DECIMALS_ARE 1038  // editable drop-down combo box
#define IDC_TF_HOURS 1071         // the four unit check boxes, left to right
#define IDC_TF_MINUTES 1072
#define IDC_TF_SECONDS 1073
#define IDC_TF_DECIMALS 1074
#define IDC_TF_ZEROS 1075       // number-only edit
#define IDC_TF_ZEROS_SPIN 1076  // up-down attached to IDC_TF_ZEROS
#define IDC_TF_DECIMALS_LABEL 1077
#ifndef RC_INVOKED
static_assert(IDC_TF_ROUND_UP - IDC_TF_ROUND_DOWN == 2, "the rounding radio buttons are contiguous");
static_assert(IDC_TF_DECIMALS - IDC_TF_HOURS == 3, "the unit check boxes are contiguous");
#endif
// ---- Dialog 116, Countdown options (IDD_COUNTDOWN). Accelerators used: fprt ----
// The time fields are dialog 114's. The speaker, port and "Flash" controls are
// hidden and carry their values through unchanged.
#define IDC_CD_SOUND_FREQ 1034      // hidden, numbers only
#define IDC_CD_SOUND_DURATION 1035  // hidden, numbers only
#define IDC_CD_SOUND 1039           // hidden check box
#define IDC_CD_PLAY_WAVE 1040
#define IDC_CD_WAVE_FILE 1041
#define IDC_CD_WAVE_BROWSE 1042
#define IDC_CD_EXEC_FILE 1043
#define IDC_CD_EXEC_FILE_FILE 1044
#define IDC_CD_EXEC_BROWSE 1045
#define IDC_CD_CLOSE 1047  // Close, Restart and Count up exclude each other
#define IDC_CD_TEST 1048
#define IDC_CD_RESTART 1049
#define IDC_CD_COUNT_UP 1051
#define IDC_CD_FLASH 1052        // hidden check box
#define IDC_CD_PORT 1056         // hidden drop-down list
#define IDC_CD_PORT_SIGNAL 1061  // hidden check box
#define IDC_CD_STOP_PLAY 1068    // shown while a Test plays
#define IDC_CD_LOOP 1069
#define IDC_CD_RESET_SIGNAL 1070  // hidden
#define IDC_CD_STOP_FLASH 1101    // shown while a Test flashes (outside the dialog's area)
// ---- Dialog 117, Font (IDD_FONT). Accelerators used: acfhkrsuy ----
// The common font dialog's own control identifiers, which its template
// must keep; the size, effects, colour and script controls stay hidden.
#define IDC_FONT_APPLY 1026
#define IDC_FONT_HELP 1038
#define IDC_FONT_STRIKEOUT 1040
#define IDC_FONT_UNDERLINE 1041
#define IDC_FONT_EFFECTS 1072
#define IDC_FONT_SAMPLE_GROUP 1073
#define IDC_FONT_FACE_LABEL 1088
#define IDC_FONT_STYLE_LABEL 1089
#define IDC_FONT_SIZE_LABEL 1090
#define IDC_FONT_COLOUR_LABEL 1091
#define IDC_FONT_SAMPLE 1092
#define IDC_FONT_SCRIPT_NOTE 1093
#define IDC_FONT_SCRIPT_LABEL 1094
#define IDC_FONT_FACES 1136
#define IDC_FONT_STYLES 1137
#define IDC_FONT_SIZES 1138
#define IDC_FONT_COLOURS 1139
#define IDC_FONT_SCRIPTS 1140
// ---- Dialog 118, Transparency (IDD_TRANSPARENCY). Accelerators used: s ----
#define IDC_TR_SLIDER 1053       // trackbar 0..100, selection 0..90
#define IDC_TR_VALUE 1054        // the current value, "35%"
#define IDC_TR_DIGITS_ONLY 1102  // "&Show digits only"
// ---- Dialog 119, Refresh rate (IDD_REFRESH). Accelerators used: (none) ----
#define IDC_REFRESH_SLIDER 1053
#define IDC_REFRESH_VALUE 1055
// ---- Dialog 123, Title (IDD_TITLE). Accelerators used: (none) ----
#define IDC_TITLE_FILE_NAME 1078  // radio group 1078..1079
#define IDC_TITLE_CUSTOM 1079
#define IDC_TITLE_TEXT 1080
// ---- Results window ("qolt_results"). Accelerators used: cs ----
#define IDC_RESULTS_COPY 1008       // "&Copy to Clipboard"
#define IDC_RESULTS_LIST 1009       // the list view
#define IDC_RESULTS_SAVE_TEXT 1050  // "&Save as Text file..."
