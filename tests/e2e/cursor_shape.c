/* Prints the shape of the pointer as the X server shows it now: width,
 * height, hot spot and a checksum of its pixels, one line. Two places that
 * show the same shape print the same line.
 * Usage: cursor_shape (on $DISPLAY) */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "cursor_shape: no display\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    fprintf(stderr, "cursor_shape: no XFIXES extension\n");
    XCloseDisplay(display);
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == NULL) {
    fprintf(stderr, "cursor_shape: no cursor image\n");
    XCloseDisplay(display);
    return 1;
  }
  unsigned long sum = 0;
  for (unsigned long i = 0; i < (unsigned long)image->width * image->height; ++i)
    sum = sum * 31 + (image->pixels[i] & 0xFFFFFFFFul);
  printf("%u %u %u %u %lx\n", image->width, image->height, image->xhot, image->yhot, sum);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
