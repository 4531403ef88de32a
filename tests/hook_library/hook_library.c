/* A hook library for the tests. Each call is appended, with its argument,
   as one line to the file that $DIVOZAR_HOOK_LOG names:
   "<library> InstallHook <window>" or "<library> UninstallHook".
   HOOK_LIBRARY names the library; WITHOUT_UNINSTALL leaves that export out;
   WITH_DEPENDENCY calls into a library of its own beside it. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef HOOK_LIBRARY
#error "HOOK_LIBRARY must name the library"
#endif

static void record(const char* line) {
  const char* path = getenv("DIVOZAR_HOOK_LOG");
  if (path == NULL || *path == '\0') return;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  size_t length = strlen(line);
  ssize_t written = write(fd, line, length);
  (void)written;
  close(fd);
}

#ifdef WITH_DEPENDENCY
const char* HookDependencyName(void);
#define INSTALLED_BY HookDependencyName()
#else
#define INSTALLED_BY ""
#endif

/* With WITH_DEPENDENCY the line names the library it needs as well. */
__attribute__((visibility("default"))) void InstallHook(unsigned long window) {
  char line[128];
  snprintf(line, sizeof line, "%s InstallHook %lu%s%s\n", HOOK_LIBRARY, window, *INSTALLED_BY ? " " : "", INSTALLED_BY);
  record(line);
}

#ifndef WITHOUT_UNINSTALL
__attribute__((visibility("default"))) void UninstallHook(void) { record(HOOK_LIBRARY " UninstallHook\n"); }
#endif
