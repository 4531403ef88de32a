/* A library that a test hook library needs, found beside it ($ORIGIN). */
__attribute__((visibility("default"))) const char* HookDependencyName(void) { return "beside"; }
