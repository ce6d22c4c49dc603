/* Waits for a top-level X window named NAME and sends it, at once, one
 * synthetic pointer motion whose time lies MILLISECONDS in the past of the X
 * server's clock (the monotonic clock in milliseconds, as Xvfb keeps it).
 * Polling every few milliseconds catches a Wine window before it is mapped,
 * so the motion is the first event with a time that its program reads.
 * Prints the window's id.
 *   stale_x_event NAME MILLISECONDS [SECONDS to wait, default 120] */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static unsigned long NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (unsigned long)now.tv_sec * 1000 + (unsigned long)now.tv_nsec / 1000000;
}

static Window FindNamed(Display* display, const char* name) {
  Window root = DefaultRootWindow(display);
  Window parent;
  Window* children = NULL;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) {
    return 0;
  }
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* title = NULL;
    if (XFetchName(display, children[i], &title) != 0 && title != NULL) {
      if (strcmp(title, name) == 0) {
        found = children[i];
      }
      XFree(title);
    }
  }
  if (children != NULL) {
    XFree(children);
  }
  return found;
}

/* Windows come and go while the tree is read: an error about one that has
 * gone is no reason to stop. */
static int IgnoreError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: stale_x_event NAME MILLISECONDS [SECONDS]\n");
    return 2;
  }
  unsigned long stale = strtoul(argv[2], NULL, 10);
  unsigned long waitMs = (argc > 3 ? strtoul(argv[3], NULL, 10) : 120) * 1000;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "stale_x_event: no X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  Window window = 0;
  for (unsigned long start = NowMs(); window == 0 && NowMs() - start < waitMs;) {
    window = FindNamed(display, argv[1]);
    if (window == 0) {
      struct timespec pause = {0, 2 * 1000 * 1000};
      nanosleep(&pause, NULL);
    }
  }
  if (window == 0) {
    fprintf(stderr, "stale_x_event: no window \"%s\"\n", argv[1]);
    XCloseDisplay(display);
    return 1;
  }
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xmotion.type = MotionNotify;
  event.xmotion.display = display;
  event.xmotion.window = window;
  event.xmotion.root = DefaultRootWindow(display);
  event.xmotion.time = (Time)(unsigned)(NowMs() - stale); /* X times are 32 bits */
  event.xmotion.x = 1;
  event.xmotion.y = 1;
  event.xmotion.same_screen = True;
  /* With no event mask the event goes to the client that made the window,
   * whatever it selected. */
  Status sent = XSendEvent(display, window, False, 0, &event);
  XSync(display, False);
  XCloseDisplay(display);
  printf("%lu\n", (unsigned long)window);
  return sent != 0 ? 0 : 1;
}
