// The help file's context topics, shared by the program and the help
// project. The help compiler reads only the define lines, each up to its
// end: no comment may follow a number. Time format dialog, results window,
// custom time dialog, the help as a whole, window title dialog, hotkeys
// dialog, countdown options dialog:
#define HELP_TOPIC_TIME_FORMAT 3
#define HELP_TOPIC_RESULTS 5
#define HELP_TOPIC_CUSTOM_TIME 6
#define HELP_TOPIC_CONTENTS 9
#define HELP_TOPIC_TITLE 10
#define HELP_TOPIC_HOTKEYS 12
#define HELP_TOPIC_COUNTDOWN_OPTIONS 13
