/* Sends the bar's activity message to a window: an X11 ClientMessage of type
 * WM_COPYDATA, format 32, whose first long is the data identifier.
 * Usage: send_copydata WINDOW IDENTIFIER [COUNT [FORMAT [TYPE]]]
 * WINDOW in decimal or 0x-hex; COUNT messages are sent (default 1). FORMAT
 * (8, 16 or 32) and TYPE (an atom name) send malformed messages instead: the
 * identifier then goes into the first item of that format. */
#include <X11/Xlib.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int parse_number(const char* text, unsigned long* out) {
  char* end = NULL;
  errno = 0;
  *out = strtoul(text, &end, 0);
  return errno == 0 && end != text && *end == '\0';
}

int main(int argc, char** argv) {
  unsigned long window = 0, identifier = 0, count = 1, format = 32;
  const char* type = "WM_COPYDATA";
  if (argc < 3 || argc > 6 || !parse_number(argv[1], &window) || !parse_number(argv[2], &identifier) ||
      (argc >= 4 && !parse_number(argv[3], &count)) || (argc >= 5 && !parse_number(argv[4], &format)) ||
      (format != 8 && format != 16 && format != 32)) {
    fprintf(stderr, "usage: %s WINDOW IDENTIFIER [COUNT [FORMAT [TYPE]]]\n", argv[0]);
    return 2;
  }
  if (argc == 6) type = argv[5];
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = (Window)window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = (int)format;
  if (format == 8) {
    event.xclient.data.b[0] = (char)identifier;
  } else if (format == 16) {
    event.xclient.data.s[0] = (short)identifier;
  } else {
    event.xclient.data.l[0] = (long)identifier;
  }
  int status = 0;
  for (unsigned long i = 0; i < count; ++i) {
    if (XSendEvent(display, (Window)window, False, NoEventMask, &event) == 0) {
      fprintf(stderr, "%s: the message could not be sent\n", argv[0]);
      status = 1;
      break;
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}
