#include "platform/desktop/xdg_shell.h"

#include <glib.h>

#include "platform/standins/openable_address.h"

namespace divozar::desktop {

bool XdgShell::ShellOpen(THandle, const std::string& address) {
  if (!IsOpenableAddress(address)) return false;
  // The address is the opener's one argument: no shell sees it, and the
  // opener runs on its own (GLib reaps it), never waited for.
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(address.c_str()), nullptr};
  // The user's browser gets the environment the bar was started with.
  gchar** environment = g_get_environ();
  if (own_variable_ != nullptr) environment = g_environ_unsetenv(environment, own_variable_);
  GError* error = nullptr;
  const gboolean started = g_spawn_async(nullptr, argv, environment,
                                         static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL),
                                         nullptr, nullptr, nullptr, &error);
  g_strfreev(environment);
  if (error != nullptr) g_error_free(error);
  return started == TRUE;
}

}  // namespace divozar::desktop
